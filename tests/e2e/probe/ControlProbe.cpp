// A hook DLL: Wine loads it into the process that owns a window; on the probe message sent to a
// control it writes the LOGFONT of that control's font, whether it has an input context and how
// many of the block's characters that font cannot draw into a shared block the test created.
#include <windows.h>
#include <imm.h>

#include <string>
#include <vector>

#include "probe/ControlProbe.h"
#include "testkit/SharedBlock.h"

namespace {

// A REG_SZ or REG_MULTI_SZ value under HKLM, or empty.
std::wstring MachineValue(const wchar_t* path, const wchar_t* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
  DWORD size = 0;
  std::wstring value;
  if (RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0) {
    value.resize(size / sizeof(wchar_t) + 1);
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size) != ERROR_SUCCESS)
      value.clear();
  }
  RegCloseKey(key);
  return value;
}

// The faces the system draws a character from when the font's own face lacks it: the entries
// "file,Face" of FontLink\SystemLink under the face the font's name stands for in FontSubstitutes.
std::vector<std::wstring> LinkedFaces(const wchar_t* face) {
  std::wstring real = MachineValue(L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes", face).c_str();
  if (real.empty()) real = face;
  const std::wstring links =
      MachineValue(L"Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink", real.c_str());
  std::vector<std::wstring> faces;
  for (const wchar_t* entry = links.c_str(); *entry; entry += wcslen(entry) + 1) {
    const std::wstring line = entry;
    const std::size_t comma = line.find(L',');
    if (comma == std::wstring::npos) continue;
    faces.push_back(line.substr(comma + 1, line.find(L',', comma + 1) - comma - 1));
  }
  return faces;
}

// Marks the characters that the font selected into dc has a glyph for; false when it cannot tell.
bool MarkDrawable(HDC dc, const wchar_t* text, int length, std::vector<bool>& drawable) {
  std::vector<WORD> glyphs(static_cast<std::size_t>(length));
  if (GetGlyphIndicesW(dc, text, length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) return false;
  for (int i = 0; i < length; ++i)
    if (glyphs[static_cast<std::size_t>(i)] != 0xFFFF) drawable[static_cast<std::size_t>(i)] = true;
  return true;
}

std::int32_t CountUndrawable(HFONT font, const wchar_t* text) {
  const int length = lstrlenW(text);
  if (length == 0) return 0;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<bool> drawable(static_cast<std::size_t>(length), false);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  bool known = MarkDrawable(dc, text, length, drawable);
  LOGFONTW design{};
  GetObjectW(font, sizeof design, &design);
  for (const std::wstring& linked : LinkedFaces(face)) {
    if (!known || linked.size() >= LF_FACESIZE) break;
    LOGFONTW other = design;
    lstrcpyW(other.lfFaceName, linked.c_str());
    HFONT otherFont = CreateFontIndirectW(&other);
    SelectObject(dc, otherFont);
    // A face that is not installed would be replaced by some other one: only the face itself counts.
    wchar_t got[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, got);
    if (lstrcmpiW(got, linked.c_str()) == 0) known = MarkDrawable(dc, text, length, drawable);
    SelectObject(dc, font);
    DeleteObject(otherFont);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  if (!known) return -1;
  std::int32_t missing = 0;
  for (bool has : drawable) missing += has ? 0 : 1;
  return missing;
}

void DescribeControl(HWND control) {
  testkit::WriteSharedBlock<e2e::ControlProbeResult>(e2e::kControlProbeBlock, [&](e2e::ControlProbeResult& result) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    result.found = font != nullptr && GetObjectA(font, sizeof result.font, &result.font) == sizeof result.font;
    HIMC context = ImmGetContext(control);
    result.inputContext = context != nullptr;
    if (context) ImmReleaseContext(control, context);
    result.text[e2e::kProbeTextUnits - 1] = 0;
    result.undrawable = result.found ? CountUndrawable(font, result.text) : -1;
  });
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK ControlProbeHook(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT probeMessage = RegisterWindowMessageA(e2e::kControlProbeMessage);
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent->message == probeMessage) DescribeControl(sent->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
