// The setup program's title: printed on its backdrop, and the title of its own
// message boxes.
#pragma once

constexpr const char* kSetupTitle = "Strumbolt 3.6 Setup";
