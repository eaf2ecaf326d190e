#pragma once
// The CPU time of a Wine process's threads, read through handles kept open on their Linux
// schedstat files: a read is a few preads, no new handle and no request to the window server, so
// it can be taken many times a second without loading the programs it measures.
#include <windows.h>

#include <string>
#include <vector>

namespace bench {

class ThreadCpu {
 public:
  ThreadCpu() = default;
  ThreadCpu(const ThreadCpu&) = delete;
  ThreadCpu& operator=(const ThreadCpu&) = delete;
  ~ThreadCpu();
  // Opens the schedstat of every thread the process has now ("Z:\proc\PID\" as given by
  // testkit::LinuxProcFolder); false when none could be opened. Threads started later are not seen.
  bool Open(const std::string& procFolder);
  // Milliseconds on a CPU of the threads opened; -1 when a file could not be read.
  double Ms() const;

 private:
  void Close();
  std::vector<HANDLE> files_;
};

}  // namespace bench
