#include "forms/Image.h"

namespace forms {

TImage::~TImage() {
  if (bitmap_) DeleteObject(bitmap_);
}

bool TImage::LoadPicture(const char* resourceName) {
  auto* bitmap = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), resourceName, IMAGE_BITMAP, 0, 0, 0));
  if (!bitmap) return false;
  if (Handle()) SendMessageA(Handle(), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  if (bitmap_) DeleteObject(bitmap_);
  bitmap_ = bitmap;
  return true;
}

}  // namespace forms
