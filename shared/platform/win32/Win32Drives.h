// The machine's drives as the drive and directory lists show them.
#pragma once

#include <string>
#include <vector>

namespace platform::win32 {

// "c:" style, in drive-letter order.
std::vector<std::string> LogicalDrives();
// What a drive list shows for a drive: "c: [label]" for a fixed drive with a label.
std::string DriveDisplayName(const std::string& drive);
// False for a drive without a medium or one that does not answer.
bool DriveReady(const std::string& drive);
// The drive ("c:") of the process's current folder.
std::string CurrentDrive();

}  // namespace platform::win32
