#include "driver/ThreadCpu.h"

#include <cstdlib>

namespace bench {

ThreadCpu::~ThreadCpu() { Close(); }

void ThreadCpu::Close() {
  for (HANDLE file : files_) CloseHandle(file);
  files_.clear();
}

bool ThreadCpu::Open(const std::string& procFolder) {
  Close();
  if (procFolder.empty()) return false;
  const std::string tasks = procFolder + "task\\";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((tasks + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  do {
    if (found.cFileName[0] == '.') continue;
    HANDLE file = CreateFileA((tasks + found.cFileName + "\\schedstat").c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) files_.push_back(file);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return !files_.empty();
}

double ThreadCpu::Ms() const {
  double ns = 0;
  for (HANDLE file : files_) {
    // The kernel makes the text anew on each read from the start.
    char text[128];
    DWORD got = 0;
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !ReadFile(file, text, sizeof text - 1, &got, nullptr) || got == 0)
      return -1;
    text[got] = '\0';
    // The first field: nanoseconds on a CPU.
    ns += std::atof(text);
  }
  return ns / 1e6;
}

}  // namespace bench
