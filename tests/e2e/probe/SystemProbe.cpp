// Writes what the system reports to a program called mirrowen.exe: the GetVersionExA record and
// the registry's product type, one "name=value" per line, into the file named by the argument.
// Wine picks a program's Windows version by its file name, so this probe carries Mirrowen's name
// and manifest and runs under the same setting as Mirrowen itself.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  OSVERSIONINFOA version;
  std::memset(&version, 0, sizeof version);
  version.dwOSVersionInfoSize = sizeof version;
  const BOOL ok = GetVersionExA(&version);

  char productType[256] = {};
  DWORD size = sizeof productType;
  const LONG product = RegGetValueA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\ProductOptions",
                                    "ProductType", RRF_RT_REG_SZ, nullptr, productType, &size);

  std::FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 3;
  version.szCSDVersion[sizeof version.szCSDVersion - 1] = '\0';
  std::fprintf(out, "ok=%d\nplatform=%lu\nmajor=%lu\nminor=%lu\nbuild=%lu\ncsd=%s\n", ok ? 1 : 0,
               static_cast<unsigned long>(version.dwPlatformId), static_cast<unsigned long>(version.dwMajorVersion),
               static_cast<unsigned long>(version.dwMinorVersion), static_cast<unsigned long>(version.dwBuildNumber),
               version.szCSDVersion);
  if (product == ERROR_SUCCESS) std::fprintf(out, "product=%s\n", productType);
  const bool written = std::fclose(out) == 0;
  return written ? 0 : 3;
}
