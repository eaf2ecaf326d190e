#include <cstdlib>

// Size trims for the static C++ runtime. libstdc++'s default terminate handler prints the
// exception's demangled type and pulls in the demangler (about 70 KB). Its __throw_* helpers
// live in one object that drags in every standard exception class, copy-on-write strings and
// more (about 100 KB in the 32-bit build, where unwind tables keep all of it). Our code raises
// none of these: running out of memory or a string past max_size ends the program, as an
// uncaught exception would.
namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_bad_function_call() { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
}  // namespace std
