// The fonts forms and controls use, created once at the display's DPI and
// kept for the toolkit's lifetime so controls can hold them without owning them.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "FormSpec.h"
#include "ScopedHandle.h"

namespace platform::win32 {

class FontCache {
  public:
    explicit FontCache(int dpiY) : dpiY_(dpiY) {}
    // Never null: when the face is missing, GDI substitutes another.
    HFONT Get(const Font& font);

  private:
    struct Entry {
        Font font;
        ScopedFont handle;
    };
    int dpiY_;
    std::vector<Entry> fonts_;
};

}  // namespace platform::win32
