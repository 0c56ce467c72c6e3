// The handler the standard library ends the program with when an exception
// finds no handler (after the crash guard has given the cut windows their
// regions back). The library's own prints the exception's type, demangled, to
// the standard error stream, which this program has none of, and brings the
// demangler and a printf with it: 80 KB of the program. This one ends the
// program as that one does after printing.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

}  // namespace __gnu_cxx
