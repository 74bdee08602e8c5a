// The fonts forms and controls use, created once at the display's DPI.
#include "Win32Fonts.h"

#include <cmath>
#include <cstring>

namespace platform::win32 {

namespace {

bool SameFont(const Font& a, const Font& b) {
    return a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           ::lstrcmpiA(a.name, b.name) == 0;
}

}  // namespace

HFONT FontCache::Get(const Font& font) {
    for (const Entry& entry : fonts_) {
        if (SameFont(entry.font, font)) return entry.handle.Get();
    }
    LOGFONTA logFont{};
    // Point sizes such as 8.25 are not whole, so MulDiv's integer points would round twice.
    logFont.lfHeight = -static_cast<LONG>(std::lround(font.size * dpiY_ / 72.0));
    logFont.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfItalic = font.italic ? TRUE : FALSE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = DEFAULT_QUALITY;
    logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    std::strncpy(logFont.lfFaceName, font.name, LF_FACESIZE - 1);
    fonts_.push_back({font, ScopedFont(::CreateFontIndirectA(&logFont))});
    HFONT created = fonts_.back().handle.Get();
    return created != nullptr ? created : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace platform::win32
