# Cross build for 64-bit Windows, tested beside the i686 build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_PREFIX x86_64-w64-mingw32)
# Randomised anywhere in the 64-bit address space.
set(MINGW_ARCH_LINK_OPTIONS -Wl,--high-entropy-va)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
