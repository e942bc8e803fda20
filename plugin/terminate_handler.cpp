// The statically linked C++ runtime's default terminate handler prints the
// demangled name of the exception, which pulls the whole demangler and a
// printf into the DLL (about 75 KB). Every entry point catches everything,
// so the handler can only run on a fault that already ends the process.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
