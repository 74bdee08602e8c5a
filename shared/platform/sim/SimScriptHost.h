// The script host of the simulated machine: a "WScript.Shell" that can be
// switched off, and shortcuts saved as small files that can be read back.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Faults.h"
#include "SimFileSystem.h"
#include "platform/ScriptHost.h"

namespace platform::sim {

struct SavedShortcut {
    std::string description;
    std::string iconLocation;
    std::string targetPath;
    std::int16_t windowStyle = kDefaultWindowStyle;
    std::string workingDirectory;

    static constexpr std::int16_t kDefaultWindowStyle = 1;
};

class SimScriptHost : public ScriptHost {
  public:
    SimScriptHost(SimFileSystem& files, Faults& faults) : files_(files), faults_(faults) {}

    // Throws (Unavailable) for any other identifier or while switched off. The
    // objects it makes throw (Other) on any failure, as a failed COM call does.
    std::unique_ptr<WshShell> CreateObject(const std::string& progId) override;

    void SetAvailable(bool available) { available_ = available; }
    // The shortcut in the file at `path`; nullopt when there is none.
    std::optional<SavedShortcut> ShortcutAt(const std::string& path) const;
    // Shell and shortcut objects created and not released yet.
    int LiveObjects() const { return liveObjects_; }

    // For the objects it makes.
    SimFileSystem& Files() { return files_; }
    Faults& GetFaults() { return faults_; }
    void ObjectCreated() { ++liveObjects_; }
    void ObjectReleased() { --liveObjects_; }

  private:
    SimFileSystem& files_;
    Faults& faults_;
    bool available_ = true;
    int liveObjects_ = 0;
};

}  // namespace platform::sim
