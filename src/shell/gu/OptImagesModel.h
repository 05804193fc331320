#pragma once
// The rules of the logo caches and the picture optimiser, without any window: cache keys, the
// optimiser's folders and sizes, the bitmap file of a GIF at a size, when a bitmap is made again
// or may be used instead of its GIF, and the notice at the end of a run.

#include <array>
#include <string>
#include <vector>

namespace zlv {

// The sizes both logo caches keep.
inline constexpr std::array<int, 2> MiniImageSizes = {20, 25};

// The cache key of an item's logo at a size: unique ID, "-", size ("ab3x_12-25").
std::string MiniImageKey(const std::string& uniqueId, int size);

// One folder of the optimiser with the sizes it makes there.
struct TOptFolder
{
    std::string Folder; // with a trailing '/'
    std::vector<int> Sizes;
};

// The three folders in their order: team pictures 75 and 100, conference pictures 75, 25 and
// 20, TV pictures 25 and 20.
std::vector<TOptFolder> OptFolders(const std::string& teamDir, const std::string& confDir,
                                   const std::string& tvDir);

// The bitmap of a GIF at a size: the GIF's folder + "Opt/" + its name without extension + the
// size + ".bmp".
std::string OptFileName(const std::string& gifFile, int size);

// The optimiser makes the bitmap unless the GIF is missing or the bitmap exists and the GIF is
// older than it (an equal date makes it again).
bool OptBitmapNeeded(const std::string& gifFile, const std::string& bmpFile);

// The picture loader uses a bitmap only when it exists and is not older than its GIF.
bool OptBitmapUsable(const std::string& gifFile, const std::string& bmpFile);

// The GIF files of a folder, sorted by name (no sub-folders).
std::vector<std::string> GifFilesOf(const std::string& folder);

// "1 image has been optimized", "3 images have been optimized", "1,234 images ...".
std::string OptimizedNotice(int count);
inline constexpr const char* OptimizedNoticeCaption = "Image optimization";
inline constexpr int OptimizedNoticeMs = 5000;

} // namespace zlv
