#pragma once
// Text to the standard output or error: to a console as UTF-16 (WriteConsoleW), so that a title in
// any script shows; redirected to a pipe or a file, the UTF-8 bytes, without a BOM.
#include <windows.h>

#include <string>

namespace ctl {

class ConsoleOutput {
 public:
  explicit ConsoleOutput(DWORD standardHandle);
  // Writes the UTF-8 text whole; false when it could not (a reader that went: a broken pipe).
  bool Write(const std::string& text);

 private:
  HANDLE handle_;
  bool console_;
};

}  // namespace ctl
