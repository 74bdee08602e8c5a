// The setup program's title: printed on its backdrop, and the title of its own
// message boxes.
#pragma once

#include "ProductNames.h"

constexpr const char* kSetupTitle = STRUMBOLT_SETUP_TITLE;
