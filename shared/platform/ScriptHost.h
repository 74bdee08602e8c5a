// The script host's "WScript.Shell" object and the shortcut objects it makes.
// Every failure throws PlatformError.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class WshShortcut {
  public:
    virtual ~WshShortcut() = default;
    virtual void SetDescription(const std::string& value) = 0;
    virtual void SetIconLocation(const std::string& value) = 0;
    virtual void SetTargetPath(const std::string& value) = 0;
    virtual void SetWindowStyle(std::int16_t value) = 0;
    virtual void SetWorkingDirectory(const std::string& value) = 0;
    // Writes the .lnk file, replacing an existing one.
    virtual void Save() = 0;
};

class WshShell {
  public:
    virtual ~WshShell() = default;
    // A shortcut object for the .lnk path; nothing is written before Save.
    virtual std::unique_ptr<WshShortcut> CreateShortcut(const std::string& path) = 0;
};

class ScriptHost {
  public:
    virtual ~ScriptHost() = default;
    // Creates the object registered as `progId` ("WScript.Shell").
    virtual std::unique_ptr<WshShell> CreateObject(const std::string& progId) = 0;
};

}  // namespace platform
