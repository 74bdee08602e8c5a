; The peer installer: the install run's job with the wizard's default options
; (program, data, lessons, components beside the program, samples and drum
; beats, the uninstaller beside the installation folder, the ".sb4" file type
; with the shell's notice of it, and the three shortcuts), run silently with
; /S /D=<installation folder>.
; makensis -DPACKAGE=<package folder> -DBEATS=<drum-beat File lines> -DUNINSTALLER=<its file name>
;          -DOUTFILE=<installer> [-DAMD64] peer.nsi
Unicode true
!ifdef AMD64
  Target amd64-unicode
!endif
; Stored, as the package's files are: the peer pays no decompression.
SetCompress off
Name "Strumbolt 3.6"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Strumbolt 3.6"
RequestExecutionLevel admin

!define OPEN_COMMAND '"$INSTDIR\sb360.exe" "%1"'

Section
  CreateDirectory "$INSTDIR\Sample Music"
  CreateDirectory "$INSTDIR\Sample Drumbeats"

  SetOutPath "$INSTDIR\My Guitar Lessons"
  File "${PACKAGE}/include/1 - Getting Started.rtf"
  File "${PACKAGE}/include/2 - Picking.rtf"
  File "${PACKAGE}/include/3 - Playing Chords Part 1.rtf"
  File "${PACKAGE}/include/4 - Playing Chords Part 2.rtf"
  File "${PACKAGE}/include/5 - Hammer-ons and Pull-offs.rtf"
  File "${PACKAGE}/include/6 - String Bending.rtf"
  File "${PACKAGE}/include/7 - Sliding and Vibrato.rtf"
  File "${PACKAGE}/include/8 - Harmonics.rtf"

  SetOutPath "$INSTDIR"
  File "${PACKAGE}/include/sb360.exe"
  File "${PACKAGE}/include/sb3.languagedata"
  File "${PACKAGE}/include/sb3.websitelinks"

  GetFullPathName $0 "$INSTDIR\.."
  SetOutPath "$0"
  File "${PACKAGE}/include/${UNINSTALLER}"

  SetOutPath "$INSTDIR"
  File /oname=midifl32.ocx "${PACKAGE}/Midifl32.ocx"
  File "${PACKAGE}/msvbvm60.dll"
  File "${PACKAGE}/Tabctl32.ocx"
  File "${PACKAGE}/comdlg32.ocx"
  File "${PACKAGE}/Mscomctl.ocx"
  File "${PACKAGE}/richtx32.ocx"

  SetOutPath "$INSTDIR\Sample Music"
  File "${PACKAGE}/include/house.mid"
  File "${PACKAGE}/include/house.sb4"
  File "${PACKAGE}/include/moonlight sonata.mid"
  File "${PACKAGE}/include/soft2.sb4"
  File "${PACKAGE}/include/soft1.mid"

  SetOutPath "$INSTDIR\Sample Drumbeats"
  !include "${BEATS}"

  WriteRegStr HKCR ".sb4" "" "Strumbolt 3.6 Music.Document"
  WriteRegStr HKCR "Strumbolt 3.6 Music.Document" "" "Strumbolt 3.6 Music Document"
  WriteRegStr HKCR "Strumbolt 3.6 Music.Document\shell\open\command" "" '${OPEN_COMMAND}'
  WriteRegStr HKCU "Software\Microsoft\Windows\CurrentVersion\Explorer\FileExts\.sb4" \
    "Application" "sb360.exe"
  WriteRegStr HKCR "Applications\sb360.exe\shell\open\command" "" '${OPEN_COMMAND}'
  ; The shell hears of the new file type, as it does from the install run
  ; (SHCNE_ASSOCCHANGED, SHCNF_IDLIST).
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\Strumbolt 3.6.lnk" "$INSTDIR\sb360.exe" "" "$INSTDIR\sb360.exe"
  CreateShortCut "$STARTMENU\Strumbolt 3.6.lnk" "$INSTDIR\sb360.exe" "" "$INSTDIR\sb360.exe"
  CreateShortCut "$STARTMENU\Uninstall Strumbolt.lnk" "$0\${UNINSTALLER}" "" \
    "$0\${UNINSTALLER}"
SectionEnd
