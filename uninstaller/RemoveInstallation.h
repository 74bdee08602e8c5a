// Deletes an installation folder's known content and the folder itself without
// ever following a link out of it.
#pragma once

#include <string>

#include "platform/FileSystem.h"

// `folder` is the installation folder. Files are deleted only through it held
// open, so a sub-folder or the folder itself that is a link, or becomes one
// during the run, is removed as a link, never emptied. Failures are skipped.
void RemoveInstallation(platform::FileSystem& files, const std::string& folder);
