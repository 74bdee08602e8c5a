# The native build runs the portable code, the code the programs ship, under
# AddressSanitizer and UndefinedBehaviorSanitizer: a write past a buffer or
# an overflowing shift fails the test that makes it, at once (no recovery,
# and an ASan report ends the process), and a leak fails it at exit.
option(STRUMBOLT_SANITIZE "Build the native code with ASan and UBSan" ON)
if(NOT WIN32 AND STRUMBOLT_SANITIZE)
  set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  add_compile_options(${sanitizer_flags})
  add_link_options(${sanitizer_flags})
endif()
