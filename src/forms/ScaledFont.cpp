#include "forms/ScaledFont.h"

#include <algorithm>

#include "win32/Gdi.h"

namespace forms {

namespace {

// What a design's width is measured by: the printable ASCII range, and the digits alone (a clock,
// a count), which some faces draw wider than the rest.
constexpr char kSample[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
constexpr char kDigits[] = "0123456789";
// On every Windows; where it is missing the system gives its own sans-serif face in its place.
constexpr char kFallbackFace[] = "Arial";

struct Twin {
  const char* Bitmap;
  const char* Scalable;
  // The widths of the sample and of the digits in the bitmap face 16 pixels high (its 12-point
  // size at 96 DPI), regular and bold: how wide the design is, at any height. Bold digits are held
  // to the regular ones' width: the bitmap face widens them only at small sizes, and the clock,
  // the one large bold text, was laid out for its own size.
  int SampleWidth, DigitsWidth;
  int BoldSampleWidth, BoldDigitsWidth;
};
constexpr int kTwinSampleHeight = 16;
// The TrueType face drawn to the same design and metrics as each bitmap face.
constexpr Twin kTwins[] = {{"MS Sans Serif", "Microsoft Sans Serif", 792, 90, 887, 90}};

HFONT Create(const char* face, int height, int width, bool bold, BYTE family = FF_DONTCARE) {
  return CreateFontA(height, width, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | family, face);
}

struct Measured {
  TEXTMETRICA Metrics{};
  int SampleWidth = 0;
  int DigitsWidth = 0;
  char Face[LF_FACESIZE] = {};
};

bool Measure(HDC dc, HFONT font, Measured& out) {
  if (!font) return false;
  const win32::SelectedObject selected(dc, font);
  SIZE extent{};
  SIZE digits{};
  if (!GetTextMetricsA(dc, &out.Metrics) ||
      !GetTextExtentPoint32A(dc, kSample, static_cast<int>(sizeof kSample - 1), &extent) ||
      !GetTextExtentPoint32A(dc, kDigits, static_cast<int>(sizeof kDigits - 1), &digits))
    return false;
  out.SampleWidth = extent.cx;
  out.DigitsWidth = digits.cx;
  GetTextFaceA(dc, LF_FACESIZE, out.Face);
  return true;
}

const Twin* TwinOf(const char* face) {
  for (const Twin& twin : kTwins)
    if (face && lstrcmpiA(face, twin.Bitmap) == 0) return &twin;
  return nullptr;
}

// The twin when the system has it (a missing face comes back as another one), else a common
// sans-serif face that draws a real bold.
const char* ScalableFace(HDC dc, const Twin& twin, bool bold) {
  Measured probe;
  win32::GdiObject<HFONT> font(Create(twin.Scalable, -kTwinSampleHeight, 0, bold));
  if (Measure(dc, font.Get(), probe) && lstrcmpiA(probe.Face, twin.Scalable) == 0) return twin.Scalable;
  return kFallbackFace;
}

}  // namespace

HFONT CreateScaledFont(const char* face, int height, bool bold, int dpi) {
  const int scaledHeight = MulDiv(height, dpi, 96);
  const Twin* twin = TwinOf(face);
  if (dpi == 96) return Create(face, height, 0, bold);
  if (!twin) return Create(face, scaledHeight, 0, bold);
  const win32::MemoryDc dc;
  if (!dc.Get()) return Create(face, scaledHeight, 0, bold);

  const char* scalable = ScalableFace(dc.Get(), *twin, bold);
  win32::GdiObject<HFONT> font(Create(scalable, scaledHeight, 0, bold, FF_SWISS));
  Measured drawn;
  if (!Measure(dc.Get(), font.Get(), drawn)) return font.Release();
  // No wider than the design at this height: the same height, narrower characters, until both fit.
  const int characterHeight = drawn.Metrics.tmHeight - drawn.Metrics.tmInternalLeading;
  const auto target = [&](int designWidth) { return MulDiv(designWidth, characterHeight, kTwinSampleHeight); };
  const int sampleTarget = target(bold ? twin->BoldSampleWidth : twin->SampleWidth);
  const int digitsTarget = target(bold ? twin->BoldDigitsWidth : twin->DigitsWidth);
  const auto fits = [&](const Measured& measured) {
    return measured.SampleWidth <= sampleTarget && measured.DigitsWidth <= digitsTarget;
  };
  if (fits(drawn)) return font.Release();
  const double ratio = std::min(static_cast<double>(sampleTarget) / drawn.SampleWidth,
                                static_cast<double>(digitsTarget) / drawn.DigitsWidth);
  for (int width = static_cast<int>(drawn.Metrics.tmAveCharWidth * ratio); width >= 1; --width) {
    win32::GdiObject<HFONT> narrower(Create(scalable, scaledHeight, width, bold, FF_SWISS));
    Measured narrow;
    if (!Measure(dc.Get(), narrower.Get(), narrow)) break;
    font = std::move(narrower);
    if (fits(narrow)) break;
  }
  return font.Release();
}

}  // namespace forms
