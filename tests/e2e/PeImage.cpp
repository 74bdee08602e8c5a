// Reads what the image checks need straight from a PE file's bytes.
#include "PeImage.h"

#include <map>
#include <stdexcept>

namespace {

// Turns a PE file's bytes into header fields, section contents and the address ranges of its
// functions. The constructor reads the headers once into the section and directory tables, and the
// later lookups work from those. UnwindFunctions fetches the unwind section through At and walks
// its records with a DwarfReader, whose reads all come down to Little. Little assembles the lowest
// byte first, so 50 45 00 00 gives 0x4550, and throws when a read would pass the end of the bytes.
std::uint64_t Little(const std::string& bytes, std::size_t offset, int size) {
    if (offset + size > bytes.size()) throw std::runtime_error("PE image cut short");
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[offset + i]);
    return value;
}

// Reads the DWARF numbers of an unwind table from one section's bytes.
class DwarfReader {
  public:
    // The address is where the first of the bytes is loaded, image base included; pointers
    // relative to their own position need it.
    DwarfReader(const std::string& bytes, std::uint64_t address, bool is64)
        : bytes_(bytes), address_(address), is64_(is64) {}

    // Open to the caller, who moves it to skip the rest of a record.
    std::size_t at = 0;

    std::uint64_t Fixed(int size) {
        const std::uint64_t value = Little(bytes_, at, size);
        at += size;
        return value;
    }
    // Seven bits a byte, lowest first, with the top bit set on all but the last: 80 01 gives 1 <<
    // 7, or 128.
    std::uint64_t Uleb() {
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint64_t byte = Fixed(1);
            value |= (byte & 0x7f) << shift;
            if (!(byte & 0x80)) return value;
        }
    }
    // As Uleb, but bit 0x40 of the last byte is the sign, and is spread over the bits above: 78
    // gives 120, and joining in -128 makes it -8.
    std::int64_t Sleb() {
        std::int64_t value = 0;
        int shift = 0;
        for (;;) {
            const std::uint64_t byte = Fixed(1);
            value |= static_cast<std::int64_t>(byte & 0x7f) << shift;
            shift += 7;
            if (!(byte & 0x80)) {
                if (shift < 64 && (byte & 0x40)) value |= -(std::int64_t{1} << shift);
                return value;
            }
        }
    }
    // A pointer in one of the DW_EH_PE encodings GCC emits.
    std::uint64_t Encoded(std::uint8_t encoding) {
        // Taken before the value is read, since a relative pointer counts from the start of its
        // own field.
        const std::uint64_t field = address_ + at;
        std::uint64_t value = 0;
        switch (encoding & 0x0f) {
            case 0x00:
                value = Fixed(is64_ ? 8 : 4);
                break;
            case 0x01:
                value = Uleb();
                break;
            case 0x02:
                value = Fixed(2);
                break;
            case 0x03:
                value = Fixed(4);
                break;
            case 0x04:
                value = Fixed(8);
                break;
            case 0x09:
                value = Sleb();
                break;
            case 0x0a:
                // Sign-extended, so that FFFE becomes -2 and adding it to an address below steps
                // backwards by unsigned wraparound.
                value = static_cast<std::int16_t>(Fixed(2));
                break;
            case 0x0b:
                value = static_cast<std::int32_t>(Fixed(4));
                break;
            case 0x0c:
                value = Fixed(8);
                break;
            default:
                throw std::runtime_error("unknown pointer encoding in .eh_frame");
        }
        // The low four bits chose the format; these say what the value is relative to. Only 0x10,
        // relative to the field, changes it.
        if ((encoding & 0x70) == 0x10) value += field;
        // Keeps 32-bit addresses in range: 0x401020 plus an unsigned 0xFFFFFFE0 is 0x100401000,
        // cut to 0x401000.
        return is64_ ? value : value & 0xffffffffu;
    }

  private:
    // Only a reference, so the bytes must outlive the reader.
    const std::string& bytes_;
    std::uint64_t address_;
    bool is64_;
};

}  // namespace

PeImage::PeImage(std::string bytes) : bytes_(std::move(bytes)) {
    if (bytes_.size() < 0x40 || bytes_.compare(0, 2, "MZ") != 0)
        throw std::runtime_error("no MZ header");
    const std::size_t pe = Little(bytes_, 0x3c, 4);
    if (Little(bytes_, pe, 4) != 0x4550) throw std::runtime_error("no PE signature");
    machine_ = Little(bytes_, pe + 4, 2);
    const std::size_t sectionCount = Little(bytes_, pe + 6, 2);
    const std::size_t optionalSize = Little(bytes_, pe + 20, 2);
    // Past the 4-byte signature and the 20-byte file header.
    const std::size_t optional = pe + 24;
    // 0x20b marks the 64-bit layout. Its four stack and heap sizes are 8 bytes wide instead of 4,
    // which moves the directory count and the directories 16 bytes on.
    const bool plus = Little(bytes_, optional, 2) == 0x20b;
    imageBase_ = plus ? Little(bytes_, optional + 24, 8) : Little(bytes_, optional + 28, 4);
    dllCharacteristics_ = Little(bytes_, optional + 70, 2);
    const std::size_t directoryCount = Little(bytes_, optional + (plus ? 108 : 92), 4);
    const std::size_t directories = optional + (plus ? 112 : 96);
    for (std::size_t i = 0; i < directoryCount; ++i)
        directories_.push_back(
            {static_cast<std::uint32_t>(Little(bytes_, directories + 8 * i, 4)),
             static_cast<std::uint32_t>(Little(bytes_, directories + 8 * i + 4, 4))});
    for (std::size_t i = 0; i < sectionCount; ++i) {
        // The section table follows the optional header, whose stated size is used because it
        // varies with the format and the number of directories.
        const std::size_t header = optional + optionalSize + 40 * i;
        std::string name = bytes_.substr(header, 8);
        // A name of fewer than eight characters is padded with zeros; one of exactly eight has no
        // terminator.
        name.resize(name.find('\0') == std::string::npos ? 8 : name.find('\0'));
        sections_.push_back({name, static_cast<std::uint32_t>(Little(bytes_, header + 12, 4)),
                             static_cast<std::uint32_t>(Little(bytes_, header + 8, 4)),
                             static_cast<std::uint32_t>(Little(bytes_, header + 20, 4)),
                             static_cast<std::uint32_t>(Little(bytes_, header + 16, 4)),
                             static_cast<std::uint32_t>(Little(bytes_, header + 36, 4))});
    }
}

// A directory the header does not list comes back as zero address and size.
PeImage::Directory PeImage::DataDirectory(int index) const {
    return index < static_cast<int>(directories_.size()) ? directories_[index] : Directory{0, 0};
}

// Takes an address relative to the image base. For a section at 0x1000 stored at 0x400, address
// 0x1010 reads from 0x410. The whole range must lie in one section's stored bytes, otherwise the
// result is empty.
std::string PeImage::At(std::uint32_t address, std::uint32_t size) const {
    for (const Section& section : sections_) {
        if (address < section.address || address + size > section.address + section.fileSize)
            continue;
        return bytes_.substr(section.fileOffset + (address - section.address), size);
    }
    return "";
}

std::vector<PeImage::Function> PeImage::UnwindFunctions() const {
    std::vector<Function> functions;
    for (const Section& section : sections_) {
        // A stripped image keeps only the first eight characters of the name.
        if (section.name != ".eh_fram" && section.name != ".eh_frame") continue;
        const std::string table = At(section.address, section.fileSize);
        DwarfReader reader(table, imageBase_ + section.address, Is64Bit());
        // Keyed by the offset of each CIE's length field, for the FDEs that refer back to it.
        std::map<std::size_t, std::uint8_t> pointerEncodingOfCie;
        while (reader.at + 4 <= table.size()) {
            const std::size_t length = reader.Fixed(4);
            // A zero length ends the table; what follows is padding.
            if (length == 0) break;
            const std::size_t start = reader.at;
            const std::size_t cieDistance = reader.Fixed(4);
            if (cieDistance == 0) {
                reader.Fixed(1);  // version
                std::string augmentation;
                for (char c; (c = static_cast<char>(reader.Fixed(1))) != '\0';) augmentation += c;
                reader.Uleb();  // code alignment
                reader.Sleb();  // data alignment
                reader.Uleb();  // return address register
                std::uint8_t pointerEncoding = 0;
                if (!augmentation.empty() && augmentation[0] == 'z') {
                    reader.Uleb();  // the augmentation data's length
                    // Each letter stands for data in the same order, so even unused items must be
                    // read to reach the R byte.
                    for (char c : augmentation.substr(1)) {
                        if (c == 'R') pointerEncoding = reader.Fixed(1);
                        if (c == 'L') reader.Fixed(1);
                        if (c == 'P') reader.Encoded(reader.Fixed(1));
                    }
                }
                pointerEncodingOfCie[start - 4] = pointerEncoding;
            } else {
                // The distance counts back from the field that holds it. With a CIE at 0 and an
                // FDE whose length is at 0x18, that field is at 0x1C and holds 0x1C, which leads
                // to 0.
                const auto cie = pointerEncodingOfCie.find(start - cieDistance);
                if (cie == pointerEncodingOfCie.end())
                    throw std::runtime_error("FDE without its CIE");
                const std::uint64_t begin = reader.Encoded(cie->second);
                // A size is not relative to anything, so only the format bits are kept.
                const std::uint64_t size = reader.Encoded(cie->second & 0x0f);
                functions.push_back({begin, begin + size});
            }
            // Skips whatever was not read, such as the call frame instructions; the length does
            // not count its own four bytes.
            reader.at = start + length;
        }
    }
    return functions;
}
