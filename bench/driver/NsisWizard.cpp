// The walked NSIS peer's Modern UI wizard. Its outer dialog keeps one button
// for Next, I Agree, Install and Finish (ID 1) and only changes its caption
// from page to page, so the timed wait reads that caption alone.
#include "NsisWizard.h"

#include "Clock.h"
#include "Launch.h"
#include "WindowSearch.h"
#include "Wizard.h"

namespace {

// The caption as the server holds it, without sending the busy program a
// message, and without its accelerator marks.
std::wstring PlainCaption(HWND button) {
    wchar_t text[64] = {};
    InternalGetWindowText(button, text, 64);
    std::wstring plain;
    for (const wchar_t* c = text; *c; ++c)
        if (*c != L'&') plain += *c;
    return plain;
}

}  // namespace

bool WalkNsisWizard(const std::string& commandLine, NsisInstall& result) {
    ScopedKernelHandle installer = Launch(commandLine);
    if (!installer) return false;
    HWND install = nullptr;
    if (Press(kNsisWizard, "Next >") && Press(kNsisWizard, "I Agree"))
        install = Poll([] { return UsableButton(kNsisWizard, "Install"); });
    if (!install) {
        EndProgram(installer.Get());
        return false;
    }
    const double start = Now();
    PostMessageA(install, BM_CLICK, 0, 0);
    const bool finished = PollEvery(kTimedPoll, [&] {
        return PlainCaption(install) == L"Finish" && IsWindowEnabled(install) ? install : nullptr;
    });
    result.seconds = Now() - start;
    result.peakBytes = PeakWorkingSet(installer.Get());
    if (finished) PostMessageA(install, BM_CLICK, 0, 0);
    if (WaitForSingleObject(installer.Get(), 30000) != WAIT_OBJECT_0) EndProgram(installer.Get());
    return finished;
}
