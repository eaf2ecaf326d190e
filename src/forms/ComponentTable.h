#pragma once
// A form's components as data: one row per component, mirroring the form's layout table.
#include <cstdint>

#include "forms/Object.h"

namespace forms {

enum class ComponentKind { Button, Edit, CheckBox, Label, GroupBox, Bevel, Image };

// Face nullptr: the form's face; Height 0: the form's height (negative: character height in pixels).
struct FontDesign {
  const char* Face = nullptr;
  int Height = 0;
  bool Bold = false;
};

// For text from outside (a track title, a notice): a TrueType face, which Windows links to other
// faces for scripts it lacks (Tahoma from Windows 2000 on; a bitmap face shows them as its default glyph),
// at the form's size.
inline constexpr FontDesign kAnyScriptFont{"MS Shell Dlg 2", 0, false};

// Behaviour switches of a row.
enum ComponentOption : unsigned {
  kNoOption = 0,
  kReadOnly = 1,    // Edit: the user cannot type into it
  kWordWrap = 2,    // Label: wraps at its width
  kNoAutoSize = 4,  // Label: keeps its designed size whatever its text
  kUtf8Text = 8,    // Label: its caption is UTF-8 and its window Unicode, so any script shows
  kEndEllipsis = 16,  // Label: one line, drawn ending in "..." where it does not fit; the text stays whole
};

struct ComponentDesign {
  const char* Name;
  ComponentKind Kind;
  const char* Parent;  // nullptr: the form itself
  int Left, Top, Width, Height;  // within the parent's client area, pixels at 96 DPI
  const char* Caption;
  int Tag;
  int TabOrder;  // among the parent's children; -1 for none
  FontDesign Font;
  unsigned Options;
};

// A row plus the handlers of form class F that its events call.
template <class F>
struct ComponentRow {
  ComponentDesign Design;
  void (F::*OnClick)(TObject*) = nullptr;
  void (F::*OnKeyDown)(TObject*, std::uint16_t&, TShiftState) = nullptr;
};

// A popup menu item as data.
template <class F>
struct MenuRow {
  const char* Name;
  const char* Caption;
  bool Default;
  void (F::*OnClick)(TObject*);
};

}  // namespace forms
