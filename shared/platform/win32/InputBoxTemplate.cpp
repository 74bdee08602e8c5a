// Lays out the input box's dialog template in dialog units.
#include "InputBoxTemplate.h"

#include "Win32Text.h"

namespace platform::win32 {

namespace {

// Builds the byte layout that Windows expects of an in-memory dialog, as a flat list of 16-bit
// words. TemplateWriter appends values strictly in call order, so the sequence of calls in
// BuildInputBoxTemplate is itself the format: header, title, font, then the items.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

class TemplateWriter {
  public:
    void Word(WORD value) { words_.push_back(value); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Text(const std::string& text) {
        for (wchar_t c : Widen(text)) Word(static_cast<WORD>(c));
        Word(0);
    }
    // Items start on a DWORD boundary.
    void Align() {
        // Counted in words from the start: a three-letter title ends the header at 29 words, so
        // one zero is added; a two-letter title ends it at 28 and needs none.
        if (words_.size() % 2 != 0) Word(0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD windowClass,
              const std::string& text) {
        Align();
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        for (short value : {x, y, cx, cy}) Word(static_cast<WORD>(value));
        Word(id);
        // Marks the next word as a predefined class atom instead of the first letter of a class
        // name.
        Word(0xFFFF);
        Word(windowClass);
        Text(text);
        Word(0);  // no creation data
    }
    std::vector<WORD> Take() { return std::move(words_); }

  private:
    std::vector<WORD> words_;
};

}  // namespace

std::vector<WORD> BuildInputBoxTemplate(const std::string& prompt, const std::string& title) {
    TemplateWriter writer;
    writer.Dword(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
    writer.Dword(0);
    // Must equal the number of Item calls below.
    writer.Word(4);  // items
    for (short value : {0, 0, 240, 84}) writer.Word(static_cast<WORD>(value));
    writer.Word(0);  // no menu
    writer.Word(0);  // the standard dialog class
    writer.Text(title);
    // Point size and face name are present only because the style has DS_SETFONT.
    writer.Word(8);
    writer.Text("MS Shell Dlg");

    writer.Item(SS_LEFT | SS_NOPREFIX, 7, 7, 170, 48, kInputBoxPromptId, kStaticClass, prompt);
    writer.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 184, 7, 50, 14, IDOK, kButtonClass, "OK");
    writer.Item(BS_PUSHBUTTON | WS_TABSTOP, 184, 25, 50, 14, IDCANCEL, kButtonClass, "Cancel");
    writer.Item(ES_AUTOHSCROLL | ES_LEFT | WS_BORDER | WS_TABSTOP, 7, 62, 226, 13, kInputBoxEditId,
                kEditClass, "");
    return writer.Take();
}

}  // namespace platform::win32
