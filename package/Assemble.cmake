# Assembles the package's payload, everything the setup program installs: the
# six component files at the top, the application, its data, lessons, samples,
# drum beats and the uninstaller in "include". Run with -P; OUT, SRC,
# UNINSTALLER, APP and MANIFEST (the setup program's list of package files) set.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/include")

file(GLOB components "${SRC}/top/*")
file(COPY ${components} DESTINATION "${OUT}")

file(COPY "${UNINSTALLER}" "${APP}" DESTINATION "${OUT}/include")
file(GLOB payload "${SRC}/include/*")
file(COPY ${payload} DESTINATION "${OUT}/include")

# Placeholder drum beats, one small text file under each name the setup
# program copies, taken from its own list.
file(STRINGS "${MANIFEST}" beat_lines REGEX "^BEAT\\(\"")
foreach(line IN LISTS beat_lines)
  string(REGEX REPLACE "^BEAT\\(\"([^\"]+)\\.sbd\".*" "\\1" beat "${line}")
  file(WRITE "${OUT}/include/${beat}.sbd" "Strumbolt 3.6 drum beat \"${beat}\" (demo placeholder)\r\n")
endforeach()

# A file the list names and the package lacks would fail every install run:
# it fails the build instead.
file(STRINGS "${MANIFEST}" listed REGEX "^[A-Z_]+\\(\"")
foreach(line IN LISTS listed)
  string(REGEX REPLACE "^([A-Z_]+)\\(\"([^\"]+)\".*" "\\1;\\2" entry "${line}")
  list(GET entry 0 kind)
  list(GET entry 1 name)
  set(place "include/")
  if(kind STREQUAL "COMPONENT")
    set(place "")
  endif()
  if(NOT EXISTS "${OUT}/${place}${name}")
    message(FATAL_ERROR "${MANIFEST} names ${place}${name}, which the package lacks")
  endif()
endforeach()
