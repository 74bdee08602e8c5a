# Cross build for 32-bit Windows: the build that ships; Wine runs it with wine32:i386.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_PREFIX i686-w64-mingw32)
# 32-bit Windows promises only 4-byte stack alignment on entry, and its user32
# calls window procedures so; GCC would assume 16 and address SSE stack slots
# unaligned. Assuming 4 makes every function that needs more realign its own
# stack, whoever calls it and whatever code is added later; keeping 4 for calls
# too spares the realignment in every other function that calls.
set(MINGW_ARCH_COMPILE_OPTIONS -mincoming-stack-boundary=2 -mpreferred-stack-boundary=2)
# The images register no SEH handler (DWARF unwinding) and the linker writes no
# SafeSEH table, so they say that they register none.
set(MINGW_ARCH_LINK_OPTIONS -Wl,--no-seh)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
