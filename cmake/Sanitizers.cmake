# The native build runs the portable code, the code the programs ship, and the
# simulated machine under AddressSanitizer and UndefinedBehaviorSanitizer: a
# write past a buffer or an overflowing shift fails the test that makes it, at
# once (no recovery, and an ASan report ends the process), and a leak fails it
# at exit.
option(STRUMBOLT_SANITIZE "Build the native code with ASan and UBSan" ON)
set(sanitizer_compile_flags "")
if(NOT WIN32 AND STRUMBOLT_SANITIZE)
  set(sanitizer_compile_flags -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(${sanitizer_compile_flags} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The code of the tests themselves is compiled without the checks, which
# nearly doubled its compile time: what they find is in the code under test,
# which keeps them. Applies to the calling folder's targets made after it.
function(compile_tests_unsanitized)
  if(sanitizer_compile_flags)
    get_directory_property(options COMPILE_OPTIONS)
    list(REMOVE_ITEM options ${sanitizer_compile_flags})
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options}")
  endif()
endfunction()
