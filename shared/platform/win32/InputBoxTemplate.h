// The input box as an in-memory dialog template: a prompt, a one-line edit,
// OK and Cancel, centred over the owner's monitor.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace platform::win32 {

constexpr int kInputBoxEditId = 100;
constexpr int kInputBoxPromptId = 101;

// The words of a DLGTEMPLATE and its items, ready for DialogBoxIndirectParam.
std::vector<WORD> BuildInputBoxTemplate(const std::string& prompt, const std::string& title);

}  // namespace platform::win32
