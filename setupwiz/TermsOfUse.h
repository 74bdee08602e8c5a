// The terms of use the Terms page shows.
#pragma once

inline constexpr const char* kTermsOfUse = "Terms of use.";
