// A PE image's headers, sections and unwind table, read from its bytes: what the
// image checks need, independent of the tools that made it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PeImage {
  public:
    struct Section {
        std::string name;  // as stored: at most eight characters
        std::uint32_t address, virtualSize, fileOffset, fileSize, characteristics;
    };
    struct Directory {
        std::uint32_t address, size;
    };
    // A function the unwind table (.eh_frame) names: [begin, end) as loaded.
    struct Function {
        std::uint64_t begin, end;
    };

    // Throws std::runtime_error when the file is no PE image.
    explicit PeImage(std::string bytes);

    std::uint16_t Machine() const { return machine_; }
    bool Is64Bit() const { return machine_ == 0x8664; }
    std::uint64_t ImageBase() const { return imageBase_; }
    std::uint16_t DllCharacteristics() const { return dllCharacteristics_; }
    const std::vector<Section>& Sections() const { return sections_; }
    Directory DataDirectory(int index) const;
    // The bytes at an address of the loaded image (empty past its sections).
    std::string At(std::uint32_t address, std::uint32_t size) const;
    // Every function of the DWARF unwind table; empty where there is none.
    std::vector<Function> UnwindFunctions() const;

  private:
    std::string bytes_;
    std::uint16_t machine_ = 0;
    std::uint64_t imageBase_ = 0;
    std::uint16_t dllCharacteristics_ = 0;
    std::vector<Directory> directories_;
    std::vector<Section> sections_;
};
