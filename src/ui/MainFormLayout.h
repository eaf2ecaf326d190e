#pragma once
// The main window's design: its properties, its components and its tray menu.
#include "forms/ComponentTable.h"
#include "forms/Form.h"
#include "ui/TForm1.h"

namespace mirrowen::layout {

using forms::ComponentKind;
using forms::ComponentRow;
using forms::FontDesign;
using forms::kEndEllipsis;
using forms::kNoAutoSize;
using forms::kNoOption;
using forms::kReadOnly;
using forms::kUtf8Text;
using forms::kWordWrap;
using forms::MenuRow;

inline constexpr forms::FormDesign kMainForm{"TForm1", "Mirrowen", 333, 139, 312, 353, {"MS Sans Serif", -11, false},
                                           forms::BorderStyle::Single, true};

inline constexpr FontDesign kFormFont{};
inline constexpr FontDesign kGlyphFont{"Webdings", -21, false};
inline constexpr FontDesign kTimeFont{"MS Sans Serif", -21, true};
inline constexpr FontDesign kBoldFont{nullptr, -11, true};

constexpr ComponentKind kGroup = ComponentKind::GroupBox;
constexpr ComponentKind kLabel = ComponentKind::Label;
constexpr ComponentKind kButton = ComponentKind::Button;
constexpr ComponentKind kEdit = ComponentKind::Edit;
constexpr ComponentKind kCheck = ComponentKind::CheckBox;

// name, kind, parent, left, top, width, height, caption, Tag, tab order, font, options; handlers
inline constexpr ComponentRow<TForm1> kMainComponents[] = {
    {{"GroupBox1", kGroup, nullptr, 8, 8, 297, 57, "Winamp status", 0, 0, kFormFont, kNoOption}},
    {{"Label6", kLabel, "GroupBox1", 8, 16, 21, 24, "4", 0, -1, kGlyphFont, kNoOption}},
    {{"Label3", kLabel, "GroupBox1", 32, 16, 51, 24, "00:00", 0, -1, kTimeFont, kNoOption}, &TForm1::Label3Click},
    {{"Label5", kLabel, "GroupBox1", 96, 20, 196, 13, "__________________________________", 0, -1,
      forms::kAnyScriptFont, kNoAutoSize | kWordWrap | kUtf8Text | kEndEllipsis}},
    {{"Label2", kLabel, "GroupBox1", 16, 40, 72, 13, "____________", 0, -1, kFormFont, kNoOption}},
    {{"Label1", kLabel, "GroupBox1", 160, 40, 31, 13, "Track:", 0, -1, kFormFont, kNoOption}},
    {{"Label4", kLabel, "GroupBox1", 200, 40, 29, 13, "0 / 0", 0, -1, kBoldFont, kNoOption}},
    {{"Button1", kButton, nullptr, 16, 72, 65, 25, "Previous", 0, 1, kFormFont, kNoOption}, &TForm1::Button1Click},
    {{"Edit1", kEdit, nullptr, 88, 72, 137, 21, "", 1, 2, kFormFont, kReadOnly}, nullptr, &TForm1::EditKeyDown},
    {{"CheckBox1", kCheck, nullptr, 231, 80, 72, 17, "Disabled", 1, 3, kFormFont, kNoOption}, &TForm1::CheckBoxClick},
    {{"Button2", kButton, nullptr, 16, 104, 65, 25, "Play", 0, 4, kFormFont, kNoOption}, &TForm1::Button2Click},
    {{"Edit2", kEdit, nullptr, 88, 104, 137, 21, "", 2, 5, kFormFont, kReadOnly}, nullptr, &TForm1::EditKeyDown},
    {{"CheckBox2", kCheck, nullptr, 231, 112, 72, 17, "Disabled", 2, 6, kFormFont, kNoOption}, &TForm1::CheckBoxClick},
    {{"Button3", kButton, nullptr, 16, 136, 65, 25, "Pause", 0, 7, kFormFont, kNoOption}, &TForm1::Button3Click},
    {{"Edit3", kEdit, nullptr, 88, 136, 137, 21, "", 3, 8, kFormFont, kReadOnly}, nullptr, &TForm1::EditKeyDown},
    {{"CheckBox3", kCheck, nullptr, 231, 144, 72, 17, "Disabled", 3, 9, kFormFont, kNoOption}, &TForm1::CheckBoxClick},
    {{"Button4", kButton, nullptr, 16, 168, 65, 25, "Stop", 0, 10, kFormFont, kNoOption}, &TForm1::Button4Click},
    {{"Edit4", kEdit, nullptr, 88, 168, 137, 21, "", 4, 11, kFormFont, kReadOnly}, nullptr, &TForm1::EditKeyDown},
    {{"CheckBox4", kCheck, nullptr, 231, 176, 72, 17, "Disabled", 4, 12, kFormFont, kNoOption},
     &TForm1::CheckBoxClick},
    {{"Button5", kButton, nullptr, 16, 200, 65, 25, "Next", 0, 13, kFormFont, kNoOption}, &TForm1::Button5Click},
    {{"Edit5", kEdit, nullptr, 88, 200, 137, 21, "", 5, 14, kFormFont, kReadOnly}, nullptr, &TForm1::EditKeyDown},
    {{"CheckBox5", kCheck, nullptr, 231, 208, 72, 17, "Disabled", 5, 15, kFormFont, kNoOption},
     &TForm1::CheckBoxClick},
    {{"Button6", kButton, nullptr, 16, 232, 65, 25, "Open File(s)", 0, 16, kFormFont, kNoOption},
     &TForm1::Button6Click},
    {{"Edit6", kEdit, nullptr, 88, 232, 137, 21, "", 6, 17, kFormFont, kReadOnly}, nullptr, &TForm1::EditKeyDown},
    {{"CheckBox6", kCheck, nullptr, 231, 240, 72, 17, "Disabled", 6, 18, kFormFont, kNoOption},
     &TForm1::CheckBoxClick},
    {{"GroupBox2", kGroup, nullptr, 8, 264, 297, 81, "Volume", 0, 19, kFormFont, kNoOption}},
    {{"Button7", kButton, "GroupBox2", 8, 16, 65, 25, "Up", 0, 0, kFormFont, kNoOption}, &TForm1::Button7Click},
    {{"Edit7", kEdit, "GroupBox2", 80, 16, 137, 21, "", 7, 1, kFormFont, kReadOnly}, nullptr, &TForm1::EditKeyDown},
    {{"CheckBox7", kCheck, "GroupBox2", 223, 24, 72, 17, "Disabled", 7, 2, kFormFont, kNoOption},
     &TForm1::CheckBoxClick},
    {{"Button8", kButton, "GroupBox2", 8, 48, 65, 25, "Down", 0, 3, kFormFont, kNoOption}, &TForm1::Button8Click},
    {{"Edit8", kEdit, "GroupBox2", 80, 48, 137, 21, "", 8, 4, kFormFont, kReadOnly}, nullptr, &TForm1::EditKeyDown},
    {{"CheckBox8", kCheck, "GroupBox2", 223, 56, 72, 17, "Disabled", 8, 5, kFormFont, kNoOption},
     &TForm1::CheckBoxClick},
};

inline constexpr MenuRow<TForm1> kTrayMenu[] = {
    {"About1", "About...", false, &TForm1::About1Click},
    {"Config", "Configure...", true, &TForm1::ConfigClick},
    {"Suspend1", "Suspend hot keys", false, &TForm1::Suspend1Click},
    {"FullScreen1", "Suspend while a full-screen program runs", false, &TForm1::FullScreen1Click},
    {"Exit", "Exit", false, &TForm1::ExitClick},
};

// The action table's buttons by hot-key id (buttons carry no Tag; key fields and boxes do).
inline constexpr const char* kActionButtons[kHotKeyCount + 1] = {nullptr,   "Button1", "Button2", "Button3", "Button4",
                                                                "Button5", "Button6", "Button7", "Button8"};

inline constexpr unsigned kTimerInterval = 200;

}  // namespace mirrowen::layout
