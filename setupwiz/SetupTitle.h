// The title the setup program gives its own message boxes.
#pragma once

constexpr const char* kSetupTitle = "Strumbolt 3.6 Setup";
