; The peer installers' common part: their attributes and the install run's job
; with the wizard's default options (program, data, lessons, components beside
; the program, samples and drum beats, the uninstaller beside the installation
; folder, the ".sb4" file type with the shell's notice of it, and the three
; shortcuts). Its includer sets PACKAGE (the package folder), FILES (the File
; lines bench/measure.sh makes from the setup program's list of package files),
; UNINSTALLER (its file name), SAMPLE_MUSIC and SAMPLE_DRUMBEATS (the sample
; folders' names), OUTFILE and, for x86_64, AMD64.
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
  CreateDirectory "$INSTDIR\${SAMPLE_MUSIC}"
  CreateDirectory "$INSTDIR\${SAMPLE_DRUMBEATS}"

  !include "${FILES}"

  GetFullPathName $0 "$INSTDIR\.."
  SetOutPath "$0"
  File "${PACKAGE}/include/${UNINSTALLER}"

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
