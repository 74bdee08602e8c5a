// libstdc++'s throw helpers, linked into the shipped programs in place of the
// library's own file of them, all fifteen, so that file is never pulled.
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>

// The library's file throws std::logic_error and its kin, which keep their
// message in the old reference-counted std::string: through it the programs
// linked that whole string, std::random_device and a second copy of the new
// string, some 80 KB. Here a message error is a std::exception holding a
// std::string, with the library's text; the programs catch std::exception
// only, never one of its standard subclasses.
namespace __gnu_cxx {

// The library's own formatter of %s and %zu, as its helper formats with it.
int __snprintf_lite(char* buffer, std::size_t size, const char* format, va_list arguments);

}  // namespace __gnu_cxx

namespace {

class LibraryError : public std::exception {
  public:
    explicit LibraryError(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

  private:
    std::string what_;
};

}  // namespace

namespace std {

void __throw_bad_alloc() {
    throw bad_alloc();
}
void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}
void __throw_bad_cast() {
    throw bad_cast();
}
void __throw_bad_typeid() {
    throw bad_typeid();
}
void __throw_bad_exception() {
    throw bad_exception();
}

void __throw_logic_error(const char* what) {
    throw LibraryError(what);
}
void __throw_domain_error(const char* what) {
    throw LibraryError(what);
}
void __throw_invalid_argument(const char* what) {
    throw LibraryError(what);
}
void __throw_length_error(const char* what) {
    throw LibraryError(what);
}
void __throw_out_of_range(const char* what) {
    throw LibraryError(what);
}
void __throw_runtime_error(const char* what) {
    throw LibraryError(what);
}
void __throw_range_error(const char* what) {
    throw LibraryError(what);
}
void __throw_overflow_error(const char* what) {
    throw LibraryError(what);
}
void __throw_underflow_error(const char* what) {
    throw LibraryError(what);
}

// The formats hold at most two numbers and one short name.
void __throw_out_of_range_fmt(const char* format, ...) {
    std::string what(std::strlen(format) + 512, '\0');
    va_list arguments;
    va_start(arguments, format);
    const int length = __gnu_cxx::__snprintf_lite(what.data(), what.size(), format, arguments);
    va_end(arguments);
    what.resize(static_cast<std::size_t>(length));
    throw LibraryError(std::move(what));
}

}  // namespace std
