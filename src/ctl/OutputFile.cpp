#include "ctl/OutputFile.h"

#include "text/Utf.h"

namespace ctl {

std::string SystemMessage(DWORD error) {
  wchar_t text[512] = {};
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                static_cast<DWORD>(std::size(text)), nullptr);
  while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L' ')) --length;
  if (length == 0) return "error " + std::to_string(error);
  return mirrowen::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(text), length));
}

namespace {

bool WriteWhole(const std::wstring& path, const std::string& content, DWORD& error) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return false;
  }
  bool ok = true;
  for (std::size_t at = 0; ok && at < content.size();) {
    DWORD written = 0;
    ok = WriteFile(file, content.data() + at, static_cast<DWORD>(content.size() - at), &written, nullptr) != 0;
    at += written;
  }
  ok = ok && FlushFileBuffers(file) != 0;
  if (!ok) error = GetLastError();
  CloseHandle(file);
  return ok;
}

// The error of opening the file itself for writing beside any reader, 0 when it opens: what
// tells a reader's hold from a folder, a read-only file or one the user may not write.
DWORD OpenError(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  CloseHandle(file);
  return 0;
}

}  // namespace

std::optional<mirrowen::ctl::OutputFailure> ReplaceFileWhole(const std::string& path, const std::string& content,
                                                             HANDLE stop) {
  const std::u16string wide = mirrowen::Utf8ToUtf16(path);
  const std::wstring target(wide.begin(), wide.end());
  // In the same folder, so that the move is a rename on one volume; named by the process, so that
  // two followers of one file do not share it.
  std::wstring temporary = target + L".";
  for (const char digit : std::to_string(GetCurrentProcessId())) temporary += static_cast<wchar_t>(digit);
  temporary += L".tmp";
  DWORD error = 0;
  bool mendable = false;
  if (!WriteWhole(temporary, content, error)) {
    mendable = mirrowen::ctl::RetryMayMend(error, OpenError(temporary));
  } else {
    for (const DWORD start = GetTickCount();;) {
      if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::nullopt;
      }
      error = GetLastError();
      mendable = mirrowen::ctl::RetryMayMend(error, OpenError(target));
      if (!mendable || GetTickCount() - start >= kRetryMs) break;
      if (WaitForSingleObject(stop, 50) == WAIT_OBJECT_0) break;
    }
  }
  DeleteFileW(temporary.c_str());
  return mirrowen::ctl::OutputFailure{SystemMessage(error), mendable};
}

}  // namespace ctl
