#pragma once
// A popup menu built from items; Popup shows it at a screen point and runs the chosen item.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/Object.h"

namespace forms {

class TForm;

class TMenuItem : public TComponent {
 public:
  std::string Caption;
  bool Default = false;  // drawn bold, the item a double click would choose
  bool Checked = false;  // drawn with a check mark
  TNotifyEvent OnClick;
  // Runs OnClick, as choosing the item does.
  void Click();
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TForm& owner) : owner_(owner) {}
  TMenuItem& Add(const char* name, const char* caption, bool isDefault);
  TMenuItem* Find(const char* name);
  void Popup(int x, int y);

 private:
  TForm& owner_;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

}  // namespace forms
