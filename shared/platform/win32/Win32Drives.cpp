// The machine's drives as the drive and directory lists show them.
#include "Win32Drives.h"

#include <windows.h>

#include <cctype>

namespace platform::win32 {

namespace {

// An empty removable drive must fail quietly, not ask for a disk.
class QuietDriveErrors {
  public:
    // The error mode belongs to the whole process, so the former value is kept and put back when
    // the scope ends.
    QuietDriveErrors() : previous_(::SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;
    ~QuietDriveErrors() { ::SetErrorMode(previous_); }

  private:
    UINT previous_;
};

// Cuts a longer path down to its drive: "d:\foo" and "d:" both give "d:\".
std::string Root(const std::string& drive) {
    return drive.substr(0, 2) + "\\";
}

}  // namespace

std::vector<std::string> LogicalDrives() {
    std::vector<std::string> drives;
    DWORD mask = ::GetLogicalDrives();
    for (int letter = 0; letter < 26; ++letter) {
        // Bit 0 stands for drive A, so a mask of 12 (bits 2 and 3) gives "c:" and "d:".
        if (mask & (1u << letter))
            drives.push_back(std::string(1, static_cast<char>('a' + letter)) + ":");
    }
    return drives;
}

std::string DriveDisplayName(const std::string& drive) {
    std::string root = Root(drive);
    // Other kinds of drive are shown by letter alone, without asking for their volume.
    if (::GetDriveTypeA(root.c_str()) != DRIVE_FIXED) return drive;
    QuietDriveErrors quiet;
    char label[MAX_PATH + 1] = {};
    if (!::GetVolumeInformationA(root.c_str(), label, sizeof label, nullptr, nullptr, nullptr,
                                 nullptr, 0) ||
        label[0] == '\0') {
        return drive;
    }
    return drive + " [" + label + "]";
}

bool DriveReady(const std::string& drive) {
    QuietDriveErrors quiet;
    std::string root = Root(drive);
    // The drive type rules out unknown drives and missing roots; reading the root's attributes
    // then shows whether a medium answers.
    return ::GetDriveTypeA(root.c_str()) > DRIVE_NO_ROOT_DIR &&
           ::GetFileAttributesA(root.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string CurrentDrive() {
    char folder[MAX_PATH] = {};
    DWORD length = ::GetCurrentDirectoryA(MAX_PATH, folder);
    // A network folder such as "\\server\share" has no drive letter, and a failed call leaves no
    // text; both give "c:".
    if (length < 2 || folder[1] != ':') return "c:";
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(folder[0])))) +
           ":";
}

}  // namespace platform::win32
