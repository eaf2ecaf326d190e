#include "ui/AboutKerv.h"

#include "app/Version.h"
#include "forms/ComponentTable.h"
#include "ui/GetSystemName.h"

namespace mirrowen {

TAboutKerv* AboutKerv = nullptr;

namespace {

using forms::ComponentKind;
using forms::kNoOption;

constexpr forms::FormDesign kAboutForm{"TAboutKerv", "Mirrowen", 327, 174, 304, 120, {"MS Sans Serif", -11, false},
                                     forms::BorderStyle::Dialog, false};

constexpr const char* kLogoResource = "LOGO";
constexpr const char* kTitle = "Mirrowen ver. " MIRROWEN_VERSION_TEXT;
// UTF-8, in a Unicode label: the ANSI byte 0xA9 is the copyright sign only in some code pages
// (in 932 it is a half-width katakana).
constexpr const char* kNotice = "\xC2\xA9 2026 Tessaloc. Freeware.";

// Created in this order; the logo and the two upper labels sit inside the bevel's frame.
constexpr forms::ComponentRow<TAboutKerv> kAboutComponents[] = {
    {{"Image1", ComponentKind::Image, nullptr, 224, 16, 65, 45, kLogoResource, 0, -1, {}, kNoOption}},
    {{"Bevel1", ComponentKind::Bevel, nullptr, 8, 8, 289, 57, "", 0, -1, {}, kNoOption}},
    {{"Label1", ComponentKind::Label, nullptr, 16, 16, 210, 16, kTitle, 0, -1, {"MS Sans Serif", -13, true},
      kNoOption}},
    // Wider than the 143 px it had in "MS Sans Serif": Tahoma draws the notice 146 px wide.
    {{"Label2", ComponentKind::Label, nullptr, 16, 48, 150, 13, kNotice, 0, -1, forms::kAnyScriptFont, forms::kUtf8Text}},
    {{"LabelSystem", ComponentKind::Label, nullptr, 8, 72, 60, 13, "LabelSystem", 0, -1, {}, kNoOption}},
    {{"OK", ComponentKind::Button, nullptr, 8, 88, 145, 25, "OK", 0, 0, {}, kNoOption}, &TAboutKerv::OKClick},
};

}  // namespace

TAboutKerv::TAboutKerv() : TForm(kAboutForm) {
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
}

void TAboutKerv::Loaded() {
  BuildComponents<TAboutKerv>(*this, kAboutComponents);
  Image1 = Component<forms::TImage>("Image1");
  Bevel1 = Component<forms::TBevel>("Bevel1");
  Label1 = Component<forms::TLabel>("Label1");
  Label2 = Component<forms::TLabel>("Label2");
  LabelSystem = Component<forms::TLabel>("LabelSystem");
  OK = Component<forms::TButton>("OK");

  Image1->Transparent = true;
  Image1->LoadPicture(kLogoResource);
  Bevel1->SetRaised();
  OK->SetDefault();
  OK->SetCancel();
}

void TAboutKerv::OKClick(TObject*) { Close(); }

void TAboutKerv::FormActivate(TObject*) { LabelSystem->SetCaption(GetSystemName()); }

}  // namespace mirrowen
