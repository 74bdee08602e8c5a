// The default terminate handler of the shipped programs, linked into each of
// them in place of libstdc++'s own.
#include <cstdlib>

// libstdc++'s handler names the escaped exception on stderr through the
// demangler, some 60 KB, and a windowed program has no stderr to show it on.
// Defined here, the library's version is never pulled from the archive.
namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
