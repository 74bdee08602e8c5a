// The backdrop: the setup program's startup form, a full-screen gradient with
// the title, which shows the wizard over itself and stays behind it.
#pragma once

#include <memory>

#include "PackageDigests.h"
#include "platform/Controls.h"
#include "platform/Machine.h"

class frmGradient {
  public:
    // `package` goes to the wizard. Throws PlatformError when the
    // backdrop's table lacks its strip.
    frmGradient(platform::Machine& machine, PackageCheck package);

    platform::Form& Form() { return *form_; }

  private:
    // Paints the backdrop once onto its persistent surface, then shows the
    // wizard modally; returns only when the wizard does.
    void Form_Load();

    platform::Machine& machine_;
    const PackageCheck package_;
    std::unique_ptr<platform::Form> form_;
    // The gradient strip, hidden; only its device context is used.
    platform::PictureBox& Picture1_;
};
