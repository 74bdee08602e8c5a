; The silent peer installer: the install run's job (peer-install.nsh) with no
; page, run with /S /D=<installation folder>; the engine's limit.
; makensis -DPACKAGE=<package folder> -DFILES=<File lines> -DUNINSTALLER=<its file name>
;          -DOUTFILE=<installer> [-DAMD64] peer.nsi
!include "peer-install.nsh"
