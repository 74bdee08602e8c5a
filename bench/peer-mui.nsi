; The walked peer installer: the install run's job (peer-install.nsh) behind a
; Modern UI wizard over a full-screen gradient backdrop, as a user sees the
; setup program: welcome, the same terms of use, folder, install, finish.
; makensis -DPACKAGE=<package folder> -DFILES=<File lines> -DUNINSTALLER=<its file name>
;          -DTERMS=<the terms of use as text> -DOUTFILE=<installer> [-DAMD64] peer-mui.nsi
!include "peer-install.nsh"
!include "MUI2.nsh"

; The setup program's backdrop colours, top to bottom instead of left to right.
BGGradient 003399 0099CC FFFFFF

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${TERMS}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The setup program's last page asks whether to start the program.
!define MUI_FINISHPAGE_RUN "$INSTDIR\sb360.exe"
!define MUI_FINISHPAGE_RUN_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "English"
