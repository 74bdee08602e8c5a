# Assembles the package's payload, everything the setup program installs: the
# six component files at the top, the application, its data, lessons, samples,
# drum beats and the uninstaller in "include". Run with -P; OUT, SRC,
# UNINSTALLER, APP and BEATS (the setup program's list of drum beats) set.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/include")

file(GLOB components "${SRC}/top/*")
file(COPY ${components} DESTINATION "${OUT}")

file(COPY "${UNINSTALLER}" "${APP}" DESTINATION "${OUT}/include")
file(GLOB payload "${SRC}/include/*")
file(COPY ${payload} DESTINATION "${OUT}/include")

# Placeholder drum beats, one small text file under each name the setup
# program copies, taken from its own list.
file(STRINGS "${BEATS}" beat_lines REGEX "^BEAT\\(\"")
foreach(line IN LISTS beat_lines)
  string(REGEX REPLACE "^BEAT\\(\"([^\"]+)\\.sbd\".*" "\\1" beat "${line}")
  file(WRITE "${OUT}/include/${beat}.sbd" "Strumbolt 3.6 drum beat \"${beat}\" (demo placeholder)\r\n")
endforeach()
