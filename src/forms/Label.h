#pragma once
// A static text. Its text is rewritten only when it changes, so a steady display never flickers.
#include <functional>

#include "forms/Control.h"

namespace forms {

class TLabel : public TControl {
 public:
  using TControl::TControl;
  static constexpr ComponentKind kKind = ComponentKind::Label;
  using TDrawEvent = std::function<void(HDC dc, const RECT& area, const std::string& text)>;

  void SetCaption(const std::string& text) override;
  void Notify(WORD code) override;
  bool DrawItem(const DRAWITEMSTRUCT& item) override;
  // Draws the label with draw from now on; the text stays the window text.
  void SetOwnerDraw(TDrawEvent draw);

 protected:
  const char* WindowClass() const override { return "STATIC"; }
  DWORD Style() const override;
  bool UnicodeWindow() const override { return (design_.Options & kUtf8Text) != 0; }

 private:
  void AdjustSize();
  TDrawEvent draw_;
  // The width AdjustSize last gave the window, or -1 before the first.
  int width_ = -1;
};

}  // namespace forms
