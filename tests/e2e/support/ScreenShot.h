#pragma once
// The screen's pixels as the user would see them, taken with GDI (works under Xvfb).
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace e2e {

// A copy of the screen's pixels, as the user would see them.
class ScreenShot {
 public:
  static ScreenShot Take() {
    ScreenShot shot;
    shot.width_ = GetSystemMetrics(SM_CXSCREEN);
    shot.height_ = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = shot.width_;
    info.bmiHeader.biHeight = -shot.height_;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
      HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(memory, 0, 0, shot.width_, shot.height_, screen, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      const auto* pixels = static_cast<const std::uint32_t*>(bits);
      const auto count = static_cast<std::size_t>(shot.width_) * static_cast<std::size_t>(shot.height_);
      shot.pixels_.assign(pixels, pixels + count);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shot;
  }

  // The colour at a screen point as a COLORREF, or CLR_INVALID outside the shot.
  COLORREF At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return CLR_INVALID;
    const std::uint32_t pixel = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                        static_cast<std::size_t>(x)];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

  // The pixels of a screen rectangle, row by row; empty where it leaves the shot.
  std::vector<std::uint32_t> Crop(const RECT& area) const {
    std::vector<std::uint32_t> part;
    if (area.left < 0 || area.top < 0 || area.right > width_ || area.bottom > height_ || pixels_.empty()) return part;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        part.push_back(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                               static_cast<std::size_t>(x)] & 0xFFFFFF);
    return part;
  }

  // How many pixels of the screen rectangle are dark enough to be ink.
  int DarkPixels(const RECT& area) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const COLORREF colour = At(x, y);
        if (colour != CLR_INVALID && GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 96) ++count;
      }
    return count;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace e2e
