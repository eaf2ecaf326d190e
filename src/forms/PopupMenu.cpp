#include "forms/PopupMenu.h"

#include <cstring>

#include "forms/Form.h"

namespace forms {

void TMenuItem::Click() {
  if (OnClick) OnClick(this);
}

TMenuItem& TPopupMenu::Add(const char* name, const char* caption, bool isDefault) {
  auto item = std::make_unique<TMenuItem>();
  item->Name = name;
  item->Caption = caption;
  item->Default = isDefault;
  items_.push_back(std::move(item));
  return *items_.back();
}

TMenuItem* TPopupMenu::Find(const char* name) {
  for (auto& item : items_)
    if (item->Name == name) return item.get();
  return nullptr;
}

void TPopupMenu::Popup(int x, int y) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    AppendMenuA(menu, MF_STRING | (items_[i]->Checked ? MF_CHECKED : MF_UNCHECKED), i + 1, items_[i]->Caption.c_str());
    if (items_[i]->Default) SetMenuDefaultItem(menu, static_cast<UINT>(i + 1), FALSE);
  }
  HWND window = owner_.Handle();
  // The caller has made the owner the foreground window, without which the menu would not close
  // when the user clicks elsewhere; the posted null message lets the menu's loop see that it has
  // been dismissed.
  const BOOL chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, window, nullptr);
  PostMessageA(window, WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (chosen > 0 && static_cast<std::size_t>(chosen) <= items_.size()) items_[chosen - 1]->Click();
}

}  // namespace forms
