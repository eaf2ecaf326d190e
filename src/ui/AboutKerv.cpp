#include "ui/AboutKerv.h"

#include "forms/ComponentTable.h"

namespace mirrowen {

TAboutKerv* AboutKerv = nullptr;

namespace {

constexpr forms::FormSpec kAboutForm{"TAboutKerv", "Mirrowen", 380, 220, 233, 105, {"MS Sans Serif", -11, false},
                                     false};

constexpr forms::ComponentRow<TAboutKerv> kAboutComponents[] = {
    {{"OKButton", forms::ComponentKind::Button, nullptr, 84, 68, 65, 25, "OK", 0, 0, {}, forms::kNoOption}},
};

}  // namespace

TAboutKerv::TAboutKerv() : TForm(kAboutForm) {}

void TAboutKerv::Loaded() {
  BuildComponents<TAboutKerv>(*this, kAboutComponents);
  OKButton = Component<forms::TButton>("OKButton");
  OKButton->ModalResult = forms::mrOk;
}

}  // namespace mirrowen
