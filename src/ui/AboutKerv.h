#pragma once
// The about window, shown modally from the tray menu.
#include "forms/Button.h"
#include "forms/Form.h"

namespace mirrowen {

class TAboutKerv : public forms::TForm {
 public:
  TAboutKerv();
  forms::TButton* OKButton = nullptr;

 protected:
  void Loaded() override;
};

extern TAboutKerv* AboutKerv;

}  // namespace mirrowen
