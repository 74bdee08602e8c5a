// Attaching the wizard's controls by their names in its table.
#include "frmMainControls.h"

using platform::Attach;

// The members are references and control arrays, so they must be bound in this initializer list,
// in the header's order. lblInstall names its indices because the table also holds page text under
// that name, such as 5 to 19, which the code leaves alone.
frmMainControls::frmMainControls(platform::Form& form)
    : picInstall(form, "picInstall"),
      lblInstall(form, "lblInstall", {0, 1, 2, 3, 4, 20}),
      Image2(Attach<platform::Image>(form, "Image2")),
      cmdNext(form, "cmdNext"),
      cmdPrev(form, "cmdPrev"),
      Drive2(Attach<platform::DriveList>(form, "Drive2")),
      Dir2(Attach<platform::DirList>(form, "Dir2")),
      chkOption(form, "chkOption"),
      lblStatus(Attach<platform::Label>(form, "lblStatus")),
      Shape2(Attach<platform::Shape>(form, "Shape2")),
      Shape3(Attach<platform::Shape>(form, "Shape3")),
      Text2(Attach<platform::TextBox>(form, "Text2")) {}
