# Assembles the package folder: the setup program and the six component files
# at the top, the application, its data, lessons, samples, drum beats and the
# uninstaller in "include". Run with -P; OUT, SRC, SETUP, UNINSTALLER and APP set.
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}/include")

file(COPY "${SETUP}" DESTINATION "${OUT}")
file(GLOB components "${SRC}/top/*")
file(COPY ${components} DESTINATION "${OUT}")

file(COPY "${UNINSTALLER}" "${APP}" DESTINATION "${OUT}/include")
file(GLOB payload "${SRC}/include/*")
file(COPY ${payload} DESTINATION "${OUT}/include")

# Placeholder drum beats, one small text file under each name the setup program copies.
set(beats
  "Halfs - Punk (1 & 3)" "Off-Beat Ride Bell" "Off-Beat Hi-Hat" "Off-Beat Hi-Hat - 2 Bass"
  "Jazz - Ride" "Jazz - Hi-Hat" "Halfs - Punk (2 & 4)" "4ths Basic - 2 Bass" "Blues Rock"
  "16ths Off-Beat Snare" "16ths Double Bass" "16ths Basic" "16ths Basic - Off-Beat"
  "16ths Basic - Alternating" "16ths Basic - 3 Bass" "16ths Basic - 2 Snare"
  "16ths Basic - 2 Bass" "8ths Punk" "8ths Off-Beat Snare" "8ths Double Bass" "8ths Basic"
  "8ths Basic - Off-Beat" "8ths Basic - Alternating" "8ths Basic - 3 Bass"
  "8ths Basic - 2 Snare" "8ths Basic - 2 Bass" "4ths Punk" "4ths Fast Punk"
  "4ths Fast Punk Alternating" "4ths Basic" "4ths Basic - Alternating" "4ths Basic - 3 Bass"
  "4ths Basic - 2 Snare")
foreach(beat IN LISTS beats)
  file(WRITE "${OUT}/include/${beat}.sbd" "Strumbolt 3.6 drum beat \"${beat}\" (demo placeholder)\r\n")
endforeach()
