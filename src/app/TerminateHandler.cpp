#include <cstdlib>

// libstdc++'s default handler prints the exception's demangled type: it pulls in the
// demangler (about 70 KB). Every exception of ours is caught, so plain abort is enough.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
