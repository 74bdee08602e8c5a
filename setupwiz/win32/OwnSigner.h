// Who signed the running setup program, read from its own file: the one
// signer the package's images may carry.
#pragma once

#include <string>

// "" when the program is unsigned, or when its file or its certificate table
// cannot be read: then no signed image is installed.
std::string OwnSigner();
