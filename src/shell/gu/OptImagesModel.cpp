/*
 * Holds the file-name and timestamp rules shared by the caches, the picture loader and the
 * optimiser, with no Qt use. OptBitmapNeeded and OptBitmapUsable compare the same two write times
 * from opposite sides. At equal times, a bitmap is therefore both made again and accepted.
 */
#include "shell/gu/OptImagesModel.h"

#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplSort.h"

#include <filesystem>
#include <system_error>

namespace zlv {

namespace fs = std::filesystem;

std::string MiniImageKey(const std::string& uniqueId, int size)
{
    // Keys sort as strings: for one ID, the "-20" entry comes before the "-25" entry.
    return uniqueId + "-" + std::to_string(size);
}

std::vector<TOptFolder> OptFolders(const std::string& teamDir, const std::string& confDir,
                                   const std::string& tvDir)
{
    return {{teamDir, {75, 100}}, {confDir, {75, 25, 20}}, {tvDir, {25, 20}}};
}

std::string OptFileName(const std::string& gifFile, int size)
{
    // Example: Navy.gif at size 75 maps to Opt/Navy75.bmp in the GIF's folder.
    return kpl::ExtractFilePath(gifFile) + "Opt/" + kpl::ExtractFileNameNoExt(gifFile) +
           std::to_string(size) + ".bmp";
}

namespace {

bool WriteTime(const std::string& file, fs::file_time_type& time)
{
    std::error_code ec;
    // A path that is not a regular file, or whose time cannot be read, reports no time.
    if (!fs::is_regular_file(file, ec))
        return false;
    time = fs::last_write_time(file, ec);
    return !ec;
}

} // namespace

bool OptBitmapNeeded(const std::string& gifFile, const std::string& bmpFile)
{
    fs::file_time_type gif, bmp;
    if (!WriteTime(gifFile, gif))
        return false;
    if (!WriteTime(bmpFile, bmp))
        return true;
    // The bitmap is made again unless the GIF is strictly older than it.
    return !(gif < bmp);
}

bool OptBitmapUsable(const std::string& gifFile, const std::string& bmpFile)
{
    fs::file_time_type gif, bmp;
    if (!WriteTime(bmpFile, bmp))
        return false;
    // A bitmap whose GIF is gone stays usable.
    if (!WriteTime(gifFile, gif))
        return true;
    return !(bmp < gif);
}

std::vector<std::string> GifFilesOf(const std::string& folder)
{
    std::vector<std::string> out;
    std::error_code ec;
    // An error while listing ends the loop, and the files found so far are kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string name = it->path().filename().string();
        // The extension test needs a name longer than ".gif" and compares the last four characters
        // with SameText.
        if (name.size() > 4 && kpl::SameText(name.substr(name.size() - 4), ".gif"))
            out.push_back(it->path().string());
    }
    std::vector<const std::string*> order;
    for (const std::string& f : out)
        order.push_back(&f);
    // The pointers are sorted with kpl::CompareText, and the strings are then copied out in that
    // order.
    kpl::FullQuickSort(order, [](const std::string* a, const std::string* b) {
        return a == b ? 0 : kpl::CompareText(*a, *b);
    });
    std::vector<std::string> sorted;
    for (const std::string* f : order)
        sorted.push_back(*f);
    return sorted;
}

std::string OptimizedNotice(int count)
{
    // Examples: 1 gives "1 image has been optimized", and 3 gives "3 images have been optimized".
    return kpl::FormatFloat("###,###,##0", count) + " image" + (count == 1 ? "" : "s") + " " +
           (count == 1 ? "has" : "have") + " been optimized";
}

} // namespace zlv
