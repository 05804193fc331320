/*
 * Builds a GIF89a picture in memory, byte by byte: a header with a four-colour global table, one
 * image descriptor over the whole picture, then LZW data that keep every code 3 bits wide.
 * WriteGif puts MakeGif's bytes into a file.
 */
#include "support/GifFixture.h"

#include <filesystem>
#include <fstream>

namespace zlv::test {

std::string MakeGif(int w, int h, const std::vector<std::uint32_t>& palette,
                    const std::function<int(int x, int y)>& pixel)
{
    std::string out = "GIF89a";
    // GIF stores 16-bit values little-endian, so 300 gives the bytes 0x2C, 0x01.
    auto u16 = [&](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    u16(w);
    u16(h);
    out += static_cast<char>(0x81); // global table of 4 colours
    out += '\0';
    out += '\0';
    // Palette entries past the given ones are black, and entries past the fourth are ignored.
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t c =
            i < static_cast<int>(palette.size()) ? palette[static_cast<std::size_t>(i)] : 0;
        out += static_cast<char>((c >> 16) & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
        out += static_cast<char>(c & 0xFF);
    }
    out += ',';
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out += '\0';
    out += '\2'; // minimum code size 2: clear 4, end 5, codes of 3 bits
    // Every two pixels a clear code, so that the codes stay 3 bits wide.
    std::vector<std::uint8_t> data;
    std::uint32_t acc = 0;
    int bits = 0;
    // Codes are packed lowest bit first: a clear (4) then index 1 give acc 4 | 1 << 3 = 12 in 6
    // bits; the next clear makes 9 bits, so byte 0x0C goes out and 1 bit stays.
    auto put = [&](int code) {
        acc |= static_cast<std::uint32_t>(code) << bits;
        bits += 3;
        while (bits >= 8) {
            data.push_back(static_cast<std::uint8_t>(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (n % 2 == 0)
                put(4);
            // Only the low two bits of the index count, so any value falls among the four colours.
            put(pixel(x, y) & 3);
            ++n;
        }
    put(5);
    if (bits > 0)
        data.push_back(static_cast<std::uint8_t>(acc & 0xFF));
    // Data go out in sub-blocks of at most 255 bytes, each after its length byte; the zero length
    // written next ends the image.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::size_t len = std::min<std::size_t>(255, data.size() - i);
        out += static_cast<char>(len);
        out.append(reinterpret_cast<const char*>(data.data() + i), len);
    }
    out += '\0';
    out += ';';
    return out;
}

bool WriteGif(const std::string& fileName, int w, int h, const std::vector<std::uint32_t>& palette,
              const std::function<int(int x, int y)>& pixel)
{
    std::error_code ec;
    // A failure to make the folder is not reported here; the open then fails and the stream state
    // gives false.
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path(), ec);
    std::ofstream f(fileName, std::ios::binary | std::ios::trunc);
    f << MakeGif(w, h, palette, pixel);
    return static_cast<bool>(f);
}

} // namespace zlv::test
