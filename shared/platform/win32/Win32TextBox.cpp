// A text box on an EDIT control.
#include "Win32TextBox.h"

#include <algorithm>
#include <vector>

#include "PlatformError.h"
#include "Win32Form.h"

namespace platform::win32 {

namespace {

// A multi-line EDIT breaks lines only at CR LF.
std::string WithWindowsBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a lone LF gains a CR: "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is. The
        // test for index 0 comes first, so a leading LF never reads before the text.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) result += '\r';
        result += text[i];
    }
    return result;
}

}  // namespace

Win32TextBox::Win32TextBox(Win32Form& form, const ControlSpec& design, HWND container)
    : Win32Control(form, design, container),
      background_(::CreateSolidBrush(ToColorRef(ColourOr(design.fill, kSysWindow)))) {
    DWORD style = ES_LEFT;
    if (design.multiLine) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    } else {
        style |= ES_AUTOHSCROLL;
    }
    if (design.verticalScroll) style |= WS_VSCROLL;
    if (design.readOnly) style |= ES_READONLY;
    // The control starts empty because the caption goes through SetText, which converts line
    // breaks and needs the window to exist.
    CreateChild("EDIT", "", style, WS_EX_CLIENTEDGE);
    SetText(design.caption);
}

std::string Win32TextBox::Text() const {
    // One more than the length, for the terminating null that GetWindowTextA writes.
    std::vector<char> text(::GetWindowTextLengthA(window_) + 1);
    ::GetWindowTextA(window_, text.data(), static_cast<int>(text.size()));
    return text.data();
}

// Leaves the caret at the start. A single-line box reports the change through EN_CHANGE and
// OnCommand, so raising it here as well would report it twice.
void Win32TextBox::SetText(const std::string& text) {
    ::SetWindowTextA(window_, (design_.multiLine ? WithWindowsBreaks(text) : text).c_str());
    ::SendMessageA(window_, EM_SETSEL, 0, 0);
    // A multi-line EDIT sends no EN_CHANGE for a text set by the program.
    if (design_.multiLine) form_.RaiseChange(design_.name, design_.index);
}

// Reads both ends through pointers, since the message's return value has only 16 bits for each.
std::pair<int, int> Win32TextBox::Selection() const {
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(window_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

int Win32TextBox::SelStart() const {
    return Selection().first;
}

int Win32TextBox::SelLength() const {
    auto [start, end] = Selection();
    return end - start;
}

void Win32TextBox::SetSelStart(int start) {
    // EM_SETSEL gives -1 a meaning of its own, so negative values must not reach it.
    if (start < 0) throw PlatformError(ErrorKind::Invalid, "negative selection start");
    // A start past the end becomes the end, and the selection collapses to a caret there.
    start = std::min(start, ::GetWindowTextLengthA(window_));
    ::SendMessageA(window_, EM_SETSEL, start, start);
}

void Win32TextBox::SetSelLength(int length) {
    if (length < 0) throw PlatformError(ErrorKind::Invalid, "negative selection length");
    int start = SelStart();
    // With ten characters and a start of 7, a length of 5 is cut to 3.
    length = std::min(length, ::GetWindowTextLengthA(window_) - start);
    ::SendMessageA(window_, EM_SETSEL, start, start + length);
}

std::string Win32TextBox::SelText() const {
    auto [start, end] = Selection();
    // Selection offsets count the CR and LF of a break separately, as the text read back does.
    return Text().substr(start, end - start);
}

void Win32TextBox::OnCommand(int notification) {
    if (notification == EN_CHANGE) form_.RaiseChange(design_.name, design_.index);
}

// Read-only boxes ask with WM_CTLCOLORSTATIC and would turn grey; they keep their colour.
HBRUSH Win32TextBox::OnColour(HDC dc) {
    ::SetBkColor(dc, ToColorRef(ColourOr(design_.fill, kSysWindow)));
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    // The box keeps ownership of the brush, which has to outlive the painting that uses it.
    return background_.Get();
}

}  // namespace platform::win32
