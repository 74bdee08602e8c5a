// The bitmap and icon file reader: headers checked, rows turned top to bottom.
#include "PictureFile.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace platform::sim {

namespace {

using Picture = HeadlessToolkit::Picture;

// Little-endian fields of a file's bytes; any read past the end is an error.
class Bytes {
  public:
    Bytes(std::string data, std::string path) : data_(std::move(data)), path_(std::move(path)) {}

    // The cast to unsigned char keeps a byte such as 0xFF at 255; as a signed char it could become
    // -1 and flood the higher bits when U16 and U32 put the bytes together.
    std::uint32_t U8(std::size_t at) const {
        Need(at, 1);
        return static_cast<unsigned char>(data_[at]);
    }
    // Low byte first: the bytes 42 4D give 0x4D42. Every byte goes through U8, so a field that
    // straddles the end of the data fails instead of being half read.
    std::uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    void Need(std::size_t at, std::size_t count) const {
        // Compared with the bytes left, not as at + count, because that sum could wrap round. The
        // test of `at` has to come first so that the subtraction cannot go below zero.
        if (at > data_.size() || count > data_.size() - at) Fail("cut short");
    }
    [[noreturn]] void Fail(const std::string& why) const {
        throw PictureFileError(path_ + ": " + why);
    }

  private:
    std::string data_;
    std::string path_;
};

std::size_t Stride(std::size_t bits) {
    // Rows are padded to whole 32-bit words. Five pixels of 24 bits are 120 bits: (120 + 31) / 32
    // = 4 words, 16 bytes. Five mask bits take one word, 4 bytes.
    return (bits + 31) / 32 * 4;
}

// The info header at `at` of a 24-bit, uncompressed device-independent bitmap.
struct DibHeader {
    int width = 0;
    int height = 0;  // negative: rows run top down
};

DibHeader ReadDibHeader(const Bytes& bytes, std::size_t at) {
    const std::uint32_t size = bytes.U32(at);
    if (size != 40 && size != 108 && size != 124) bytes.Fail("not a device-independent bitmap");
    DibHeader header{bytes.I32(at + 4), bytes.I32(at + 8)};
    if (bytes.U16(at + 14) != 24 || bytes.U32(at + 16) != 0) {
        bytes.Fail("not 24 bits per pixel, uncompressed");
    }
    // The lower limit on the height also lets ReadBitmap negate it without overflow, and the upper
    // limits keep the products of stride and height small.
    if (header.width <= 0 || header.height == 0 || header.width > 0x4000 ||
        header.height > 0x4000 || header.height < -0x4000) {
        bytes.Fail("implausible size");
    }
    return header;
}

// Colour rows at `at`, bottom-up unless `topDown`.
Picture ReadColours(const Bytes& bytes, std::size_t at, int width, int height, bool topDown) {
    const std::size_t stride = Stride(std::size_t(width) * 24);
    // Checked for the whole block before the pixels are allocated, so a short file that claims a
    // large picture fails without taking the memory.
    bytes.Need(at, stride * height);
    Picture picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    for (int row = 0; row < height; ++row) {
        const std::size_t line = at + stride * (topDown ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            const std::size_t pixel = line + std::size_t(x) * 3;
            // The file stores blue, green, red, while a pixel here has red in its low byte: the
            // file bytes FF 00 00 become 0xFF0000.
            picture.pixels[std::size_t(row) * width + x] =
                bytes.U8(pixel + 2) | bytes.U8(pixel + 1) << 8 | bytes.U8(pixel) << 16;
        }
    }
    return picture;
}

Picture ReadBitmap(const Bytes& bytes) {
    const DibHeader header = ReadDibHeader(bytes, 14);
    const int height = header.height < 0 ? -header.height : header.height;
    return ReadColours(bytes, bytes.U32(10), header.width, height, header.height < 0);
}

Picture ReadIcon(const Bytes& bytes, int iconWidth) {
    const std::size_t count = bytes.U16(4);
    if (count == 0) bytes.Fail("an icon without images");
    std::size_t entry = 6;
    // Entries are 16 bytes each, after a 6-byte header. When no width matches, `entry` stays at
    // the first one; an iconWidth of 0 never matches, since a stored 0 is read as 256.
    for (std::size_t at = 6; at < 6 + 16 * count; at += 16) {
        const int width = bytes.U8(at) == 0 ? 256 : int(bytes.U8(at));
        if (width == iconWidth) {
            entry = at;
            break;
        }
    }
    const std::size_t image = bytes.U32(entry + 12);
    const DibHeader header = ReadDibHeader(bytes, image);
    // The header's height counts the colour rows and the mask rows.
    const int height = header.height / 2;
    // A negative height fails here as well, which is why ReadColours can be told that the rows run
    // bottom-up.
    if (height != header.width) bytes.Fail("an icon image that is not square");
    const std::size_t colours = image + bytes.U32(image);
    Picture picture = ReadColours(bytes, colours, header.width, height, false);
    const std::size_t mask = colours + Stride(std::size_t(header.width) * 24) * height;
    const std::size_t stride = Stride(header.width);
    bytes.Need(mask, stride * height);
    for (int row = 0; row < height; ++row) {
        const std::size_t line = mask + stride * (height - 1 - row);
        for (int x = 0; x < header.width; ++x) {
            // The leftmost pixel is the highest bit: x = 10 tests byte 1 with 0x80 >> 2, which is
            // 0x20.
            if (bytes.U8(line + x / 8) & (0x80u >> (x % 8))) {
                picture.pixels[std::size_t(row) * header.width + x] = Picture::kTransparent;
            }
        }
    }
    return picture;
}

}  // namespace

HeadlessToolkit::Picture ReadPictureFile(const std::string& path, int iconWidth) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw PictureFileError(path + ": cannot be opened");
    const Bytes bytes(std::string(std::istreambuf_iterator<char>(file), {}), path);
    if (bytes.U16(0) == 0x4D42) return ReadBitmap(bytes);  // "BM"
    if (bytes.U16(0) == 0 && bytes.U16(2) == 1) return ReadIcon(bytes, iconWidth);
    bytes.Fail("neither a bitmap nor an icon");
}

}  // namespace platform::sim
