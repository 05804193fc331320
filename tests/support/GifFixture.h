#pragma once
// GIF pictures written in code for tests (Qt reads GIF but cannot write it).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zlv::test {

// A GIF of w x h pixels with up to four colours (RGB values 0xRRGGBB); pixel(x, y) gives the
// colour index of each pixel.
std::string MakeGif(int w, int h, const std::vector<std::uint32_t>& palette,
                    const std::function<int(int x, int y)>& pixel);

// Writes the GIF to a file (folders made); false when it could not be written.
bool WriteGif(const std::string& fileName, int w, int h, const std::vector<std::uint32_t>& palette,
              const std::function<int(int x, int y)>& pixel);

} // namespace zlv::test
