// The walked NSIS peer's Modern UI wizard. Its outer dialog keeps one button
// for Next, I Agree, Install and Finish (ID 1) and only changes its caption
// from page to page, so the timed wait reads that caption alone. Its title
// gains a blank on the pages Modern UI gives a subcaption of " ", and the
// backdrop window carries the title too: the wizard is found as the dialog.
#include "NsisWizard.h"

#include "Clock.h"
#include "Launch.h"
#include "WindowSearch.h"
#include "Wizard.h"

namespace {

constexpr int kNextButtonId = 1;

// The caption as the server holds it, without sending the busy program a
// message, and without its accelerator marks.
std::string PlainCaption(HWND window) {
    wchar_t text[256] = {};
    InternalGetWindowText(window, text, 256);
    std::string plain;
    for (const wchar_t* c = text; *c; ++c)
        if (*c != L'&') plain += static_cast<char>(*c);
    return plain;
}

BOOL CALLBACK KeepIfWizard(HWND window, LPARAM found) {
    std::string title = PlainCaption(window);
    title.erase(title.find_last_not_of(' ') + 1);
    if (title != kNsisWizard || !IsClass(window, "#32770") || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND VisibleWizard() {
    HWND wizard = nullptr;
    EnumWindows(KeepIfWizard, reinterpret_cast<LPARAM>(&wizard));
    return wizard;
}

// Whether the button is usable under that caption.
bool UsableAs(HWND button, const std::string& caption) {
    return IsWindowVisible(button) && IsWindowEnabled(button) && PlainCaption(button) == caption;
}

// The wizard's Next button once it is usable under that caption, or null.
HWND NextButtonAs(const std::string& caption) {
    HWND wizard = VisibleWizard();
    HWND next = wizard ? GetDlgItem(wizard, kNextButtonId) : nullptr;
    return next && UsableAs(next, caption) ? next : nullptr;
}

// Waits for the Next button under that caption and clicks it; whether it came.
bool ClickNextAs(const std::string& caption) {
    HWND next = Poll([&] { return NextButtonAs(caption); });
    return next && PostMessageA(next, BM_CLICK, 0, 0);
}

// The folder page enables Install only once it has checked the folder and
// written the space there is.
HWND FolderPageChecked() {
    HWND wizard = VisibleWizard();
    if (!wizard) return nullptr;
    for (HWND child : VisibleChildren(wizard))
        if (IsClass(child, "Static") && PlainCaption(child).starts_with("Space available"))
            return child;
    return nullptr;
}

}  // namespace

HWND NsisFirstPage() {
    return NextButtonAs("Next >");
}

bool WalkNsisWizard(const std::string& commandLine, NsisInstall& result) {
    ScopedKernelHandle installer = Launch(commandLine);
    if (!installer) return false;
    HWND install = nullptr;
    if (ClickNextAs("Next >") && ClickNextAs("I Agree") && Poll(FolderPageChecked))
        install = Poll([] { return NextButtonAs("Install"); });
    if (!install) {
        EndProgram(installer.Get());
        return false;
    }
    const double start = Now();
    PostMessageA(install, BM_CLICK, 0, 0);
    const bool finished =
        PollEvery(kTimedPoll, [&] { return UsableAs(install, "Finish") ? install : nullptr; });
    result.seconds = Now() - start;
    result.peakBytes = PeakWorkingSet(installer.Get());
    if (finished) PostMessageA(install, BM_CLICK, 0, 0);
    if (WaitForSingleObject(installer.Get(), 30000) != WAIT_OBJECT_0) EndProgram(installer.Get());
    return finished;
}
