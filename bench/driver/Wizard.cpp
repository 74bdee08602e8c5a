// The windows the benchmark waits on and the buttons it presses.
#include "Wizard.h"

#include "WindowSearch.h"

HWND VisibleWindow(const std::string& title) {
    return FindNow(title, Filter{}, nullptr);
}

namespace {

// A label whose text holds `mark`.
Filter LabelHolding(const std::string& mark) {
    return [mark](HWND child) {
        return IsClass(child, "Static") && WindowText(child).find(mark) != std::string::npos;
    };
}

}  // namespace

HWND Showing(const std::string& title, const std::string& mark) {
    return FindNow(title, LabelHolding(mark), nullptr);
}

HWND LabelIn(const std::string& title, const std::string& mark) {
    HWND window = VisibleWindow(title);
    if (!window) return nullptr;
    const Filter label = LabelHolding(mark);
    for (HWND child : Children(window))
        if (label(child)) return child;
    return nullptr;
}

HWND UsableButton(const std::string& title, const std::string& caption) {
    const Filter usable = [&](HWND child) {
        return Button(caption)(child) && IsWindowEnabled(child);
    };
    HWND button = nullptr;
    return FindNow(title, usable, &button) ? button : nullptr;
}

bool Press(const std::string& title, const std::string& caption) {
    HWND button = Poll([&] { return UsableButton(title, caption); });
    // Posted: a click that opens a modal box must not hold the driver.
    return button && PostMessageA(button, BM_CLICK, 0, 0);
}
