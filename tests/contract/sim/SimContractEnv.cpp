// The contract suite's environment on the simulated machine: a fresh machine
// in a temporary host folder for every test, set up behind its back.
#include <cctype>
#include <filesystem>
#include <stdexcept>

#include "contract/ContractEnv.h"
#include "platform/sim/SimMachine.h"

namespace {

using platform::PlatformError;
using platform::sim::SimMachine;

// The simulated GDI's own surfaces.
class SimPixelSurfaces : public PixelSurfaces {
  public:
    // Keeps only a reference, so the SimGdi must outlive this object.
    explicit SimPixelSurfaces(platform::sim::SimGdi& gdi) : gdi_(gdi) {}
    platform::DeviceContext CreateMemorySurface(int width, int height) override {
        return gdi_.CreateMemorySurface(width, height);
    }
    void DeleteMemorySurface(platform::DeviceContext dc) override { gdi_.DeleteMemorySurface(dc); }
    std::uint32_t GetPixel(platform::DeviceContext dc, int x, int y) override {
        return gdi_.GetPixel(dc, x, y);
    }
    int SetPixel(platform::DeviceContext dc, int x, int y, std::uint32_t colour) override {
        return gdi_.SetPixel(dc, x, y, colour);
    }

  private:
    platform::sim::SimGdi& gdi_;
};

// Owns the simulated machine and sets up its files directly, without going through the platform
// interfaces under test. machine_ must stay declared before surfaces_, whose initialiser takes the
// machine's GDI by reference.
class SimContractEnv : public ContractEnv {
  public:
    platform::Machine& Machine() override { return machine_.Machine(); }
    PixelSurfaces& Surfaces() override { return surfaces_; }
    bool RefusesLongAnsiPaths() override { return true; }
    std::vector<std::string> TakeCaughtHandlerErrors() override {
        return machine_.Toolkit().TakeCaughtErrors();
    }

    std::string Scratch() override {
        // The counter gives C:\contract\1, then C:\contract\2, so repeated calls within one test
        // never share a folder.
        const std::string path = "C:\\contract\\" + std::to_string(next_++);
        machine_.Files().MakeFolders(path);
        return path;
    }

    void WriteFile(const std::string& path, const std::string& bytes) override {
        try {
            machine_.Files().WriteFile(path, bytes);
        } catch (const PlatformError& error) {
            // Rethrown as a plain runtime_error, so that a failed set-up step is not mistaken for
            // the PlatformError a test may expect from the calls it checks.
            throw std::runtime_error(error.what());
        }
    }

    std::string ReadFile(const std::string& path) override {
        try {
            return machine_.Files().ReadFile(path);
        } catch (const PlatformError& error) {
            throw std::runtime_error(error.what());
        }
    }

    void MakeFolder(const std::string& path) override {
        // Makes one level only. create_directory returns false when the folder already exists,
        // which is reported as a failure here; a missing parent makes it throw its own
        // filesystem_error.
        if (!std::filesystem::create_directory(machine_.Files().HostPath(path))) {
            throw std::runtime_error("Making folder " + path + " failed");
        }
    }

    void SetReadOnly(const std::string& path, bool readOnly) override {
        machine_.Files().SetReadOnly(path, readOnly);
    }

    void SetHidden(const std::string& path, bool hidden) override {
        machine_.Files().SetHidden(path, hidden);
    }

    void SetSystem(const std::string& path, bool system) override {
        machine_.Files().SetSystem(path, system);
    }

    void SetInUse(const std::string& path, bool inUse) override {
        if (inUse)
            machine_.Files().Lock(path);
        else
            machine_.Files().Unlock(path);
    }

    platform::FileVersion WriteVersionedFile(const std::string& path) override {
        constexpr platform::FileVersion kVersion = 0x0003000600000001;
        WriteFile(path, "MZ a program file");
        // The version is attached to the file separately, as the bytes written above hold none.
        // Returning the same constant gives the caller the value to compare with.
        machine_.Files().SetVersion(path, kVersion);
        return kVersion;
    }

    std::string ShortForm(const std::string& path) override {
        // Keeps the first six letters or digits in upper case and adds ~1: "C:\Program Files"
        // becomes "C:\PROGRA~1". Blanks and dots are skipped, so "a.txt" gives "ATXT~1". Without a
        // backslash, slash + 1 wraps to 0 and the whole path is taken as the name.
        const auto slash = path.find_last_of('\\');
        std::string alias;
        for (char c : path.substr(slash + 1)) {
            if (std::isalnum(static_cast<unsigned char>(c)) && alias.size() < 6)
                alias += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        alias += "~1";
        // Registers the alias with the simulated files first, so that the path returned below
        // names the same file.
        machine_.Files().SetShortName(path, alias);
        return path.substr(0, slash + 1) + alias;
    }

  private:
    SimMachine machine_;
    SimPixelSurfaces surfaces_{machine_.Gdi()};
    int next_ = 1;
};

}  // namespace

// Each call builds a new machine, so fixtures that call it share no files or settings.
std::unique_ptr<ContractEnv> MakeContractEnv() {
    return std::make_unique<SimContractEnv>();
}
