#pragma once
// Designed sizes are pixels at 96 DPI; the screen's DPI scales them at creation.
namespace forms {

// The system DPI, read once.
int SystemDpi();

// value * dpi / 96, rounded; exact at 96 DPI.
int ScaleToDpi(int value, int dpi);

}  // namespace forms
