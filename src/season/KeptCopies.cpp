/*
 * Finds, names, offers and restores the copies of a season that stand in for a save. A copy's name
 * is built from the season's file name, a mark, a "yyyymmdd-hhnnss" stamp and, for recovery
 * copies, an eight-digit key hashed from the season file's full path. Parsing a name back gives
 * the copy's kept time. KeptCopiesOf scans the folders for matching ".fbd" files, and
 * OfferKeptCopies goes through them, skipping the paths TDeclinedCopies keeps in the settings
 * file. RestoreKeptCopy backs up the season file before copying the chosen copy over it and
 * removing the copy.
 */
#include "season/KeptCopies.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplDate.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "season/FileIO.h"
#include "season/Season.h"
#include "season/SeasonFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>

namespace zlv {

namespace fs = std::filesystem;

namespace {

const char* const UnsavedMark = ".unsaved-";
const char* const RecoveryMark = ".recovery-";

// False when the span runs past the end, so a short name is never read out of range; a count of
// zero gives true.
bool Digits(const std::string& s, std::size_t at, std::size_t count)
{
    if (at + count > s.size())
        return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
    return true;
}

// "yyyymmdd-hhnnss" at `at` as a day number; -1 when it is none.
double StampAt(const std::string& s, std::size_t at)
{
    // The stamp takes 15 characters: 8 date digits, '-', then 6 time digits, as in
    // "20121217-203015". Checking the digits first keeps std::stoi from throwing, and the size
    // test guards the read of s[at + 8].
    if (!Digits(s, at, 8) || at + 8 >= s.size() || s[at + 8] != '-' || !Digits(s, at + 9, 6))
        return -1;
    const auto num = [&s](std::size_t from, std::size_t count) {
        return std::stoi(s.substr(from, count));
    };
    double date = 0, time = 0;
    // A name of the right shape that is not a real moment, such as month 13 or hour 25, gives -1.
    // Otherwise the result is the day number plus the day fraction.
    if (!kpl::TryEncodeDate(num(at, 4), num(at + 4, 2), num(at + 6, 2), date) ||
        !kpl::TryEncodeTime(num(at + 9, 2), num(at + 11, 2), num(at + 13, 2), 0, time))
        return -1;
    return date + time;
}

std::string StampText(double now)
{
    // Milliseconds are read but dropped, so two calls in the same second give the same text.
    int y, m, d, h, n, sec, ms;
    kpl::DecodeDate(now, y, m, d);
    kpl::DecodeTime(now, h, n, sec, ms);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", y, m, d, h, n, sec);
    return stamp;
}

// The kept time of an unsaved copy's name without extension ("NAME.unsaved-STAMP[-N]"), for
// the season name `season`; -1 when it is none of its copies.
double UnsavedCopyTime(const std::string& nameNoExt, const std::string& season)
{
    const std::string prefix = season + UnsavedMark;
    // The prefix must match whole, so "2012.unsaved-..." is no copy of the season "201", and
    // anything shorter than the prefix plus the 15-character stamp is rejected before it is
    // parsed.
    if (nameNoExt.size() < prefix.size() + 15 || nameNoExt.compare(0, prefix.size(), prefix) != 0)
        return -1;
    const std::size_t at = prefix.size();
    const double kept = StampAt(nameNoExt, at);
    if (kept < 0)
        return -1;
    const std::size_t end = at + 15;
    if (end == nameNoExt.size())
        return kept;
    // After the stamp, only "-N" with one or more digits may follow.
    // "2012.unsaved-20121217-203015-2" gives the stamp's time, while a trailing "-" or "-x" gives
    // -1.
    if (nameNoExt[end] != '-' || end + 1 == nameNoExt.size() ||
        !Digits(nameNoExt, end + 1, nameNoExt.size() - end - 1))
        return -1;
    return kept;
}

// The eight hex digits that tie a recovery copy to its season file (FNV-1a of its full path).
std::string SeasonKey(const std::string& seasonFile)
{
    // The path is made absolute and lexically normal, so different spellings of one file give the
    // same key; when that fails, the name as given is hashed.
    std::error_code ec;
    std::string path = fs::absolute(kpl::NormalizePath(seasonFile), ec).lexically_normal().string();
    if (ec)
        path = seasonFile;
    // The 32-bit FNV-1a offset basis and prime are used. Each byte is XORed in and then
    // multiplied, wrapping modulo 2^32, and the result is printed as eight lowercase hex digits.
    std::uint32_t h = 2166136261u;
    for (const unsigned char c : path) {
        h ^= c;
        h *= 16777619u;
    }
    char buf[9];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

// The kept time of a recovery copy's name without extension ("NAME.recovery-STAMP.KEY").
double RecoveryCopyTime(const std::string& nameNoExt, const std::string& season,
                        const std::string& key)
{
    const std::string prefix = season + RecoveryMark;
    // The length must match exactly (prefix, 15-character stamp, '.', key), and the key must be
    // this file's. A recovery copy of a same-named season in another folder therefore carries
    // another key and is skipped.
    if (nameNoExt.size() != prefix.size() + 15 + 1 + key.size() ||
        nameNoExt.compare(0, prefix.size(), prefix) != 0 ||
        nameNoExt.compare(prefix.size() + 15, std::string::npos, "." + key) != 0)
        return -1;
    return StampAt(nameNoExt, prefix.size());
}

// The ".fbd" files of a folder (none when it is missing or empty).
std::vector<fs::path> SeasonFilesIn(const std::string& folder)
{
    std::vector<fs::path> files;
    if (folder.empty())
        return files;
    std::error_code ec;
    // An error in opening or advancing the folder ends the loop quietly with the files found so
    // far; an entry whose type cannot be read is skipped.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        if (it->is_regular_file(typeEc) && kpl::SameText(it->path().extension().string(), ".fbd"))
            files.push_back(it->path());
    }
    return files;
}

// Used only to compare folders; when the absolute path cannot be made, the folder as given is
// normalized lexically.
std::string Normal(const std::string& folder)
{
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(folder), ec);
    return (ec ? fs::path(folder) : p).lexically_normal().string();
}

std::string WhenText(double kept)
{
    return kpl::FormatDateTime("m/d/yyyy", kept) + " at " +
           kpl::FormatDateTime("h:nn:ss AM/PM", kept);
}

} // namespace

bool IsKeptCopyName(const std::string& nameNoExt)
{
    // rfind takes the last mark, so the season name is everything before it; a mark at 0 would
    // leave an empty season name and is rejected. For example, "2012.unsaved-20121217-203015-2"
    // checks against season "2012".
    const std::size_t at = nameNoExt.rfind(UnsavedMark);
    if (at == std::string::npos || at == 0)
        return false;
    return UnsavedCopyTime(nameNoExt, nameNoExt.substr(0, at)) >= 0;
}

std::string UnsavedCopyBase(const std::string& seasonFile, double now)
{
    return kpl::ExtractFileNameNoExt(seasonFile) + UnsavedMark + StampText(now);
}

std::string RecoveryCopyName(const std::string& seasonFile, double now,
                             const std::string& stateFolder)
{
    // stateFolder is joined directly, so it must end in a path delimiter.
    return stateFolder + kpl::ExtractFileNameNoExt(seasonFile) + RecoveryMark + StampText(now) +
           "." + SeasonKey(seasonFile) + ".fbd";
}

std::string SeasonFileOfName(const std::string& name)
{
    std::error_code ec;
    if (fs::is_regular_file(kpl::NormalizePath(name), ec))
        return name;
    return TFBSeason::DataFileName(name);
}

std::vector<TKeptCopy> KeptCopiesOf(const std::string& seasonFile, const std::string& stateFolder,
                                    const std::string& tempFolder)
{
    std::vector<TKeptCopy> copies;
    const std::string season = kpl::ExtractFileNameNoExt(seasonFile);
    // A season file without a name gives no copies.
    if (season.empty())
        return copies;
    // A season file given without a folder is looked for beside it in "./".
    std::string beside = kpl::ExtractFilePath(seasonFile);
    if (beside.empty())
        beside = "./";
    // Folders are compared in normal form, so a state or temporary folder that is the season's own
    // folder is searched once and its copies are not listed twice.
    std::vector<std::string> searched;
    for (const std::string& folder : {beside, stateFolder, tempFolder}) {
        if (folder.empty())
            continue;
        const std::string normal = Normal(folder);
        if (std::find(searched.begin(), searched.end(), normal) != searched.end())
            continue;
        searched.push_back(normal);
        for (const fs::path& file : SeasonFilesIn(folder)) {
            const double kept = UnsavedCopyTime(file.stem().string(), season);
            if (kept >= 0)
                copies.push_back({file.string(), TKeptKind::Unsaved, kept});
        }
    }

    // Recovery copies are looked for only in the state folder. One whose write time is not later
    // than the season file's is skipped, since the file was saved after it. When the season file's
    // time cannot be read, as for a missing file, each copy with a readable time is kept.
    std::error_code ec;
    const auto seasonTime = fs::last_write_time(kpl::NormalizePath(seasonFile), ec);
    const bool seasonThere = !ec;
    const std::string key = SeasonKey(seasonFile);
    for (const fs::path& file : SeasonFilesIn(stateFolder)) {
        const double kept = RecoveryCopyTime(file.stem().string(), season, key);
        if (kept < 0)
            continue;
        std::error_code copyEc;
        const auto copyTime = fs::last_write_time(file, copyEc);
        if (copyEc || (seasonThere && copyTime <= seasonTime))
            continue;
        copies.push_back({file.string(), TKeptKind::Recovery, kept});
    }
    // Newest kept time comes first. Equal times fall back to the path in descending order, so the
    // result does not depend on the order the folders are listed in.
    std::stable_sort(copies.begin(), copies.end(), [](const TKeptCopy& a, const TKeptCopy& b) {
        return a.Kept != b.Kept ? a.Kept > b.Kept : a.File > b.File;
    });
    return copies;
}

std::vector<TKeptCopy> KeptCopiesOf(const std::string& seasonFile)
{
    std::error_code ec;
    // When no temporary folder can be found, an empty one is passed and that search is skipped.
    const fs::path temp = fs::temp_directory_path(ec);
    return KeptCopiesOf(seasonFile, StateFolder(),
                        ec ? std::string() : kpl::IncludeTrailingPathDelimiter(temp.string()));
}

TDeclinedCopies::TDeclinedCopies(kpl::TIniFile& ini) : FIni(ini)
{
    // Keys are only used to enumerate; values are kept in section order, with empty and repeated
    // paths dropped.
    std::vector<std::string> keys;
    FIni.ReadSection(Section, keys);
    for (const std::string& key : keys) {
        const std::string file = FIni.ReadString(Section, key, "");
        if (!file.empty() && !Contains(file))
            FFiles.push_back(file);
    }
}

bool TDeclinedCopies::Contains(const std::string& file) const
{
    return std::find(FFiles.begin(), FFiles.end(), file) != FFiles.end();
}

void TDeclinedCopies::Add(const std::string& file)
{
    if (Contains(file))
        return;
    // Each new path rewrites the whole section at once.
    FFiles.push_back(file);
    Write();
}

void TDeclinedCopies::ForgetMissing()
{
    // A path is forgotten only when exists reports it missing without an error; on an error it is
    // kept. remove_if keeps the order of the rest.
    const auto gone = std::remove_if(FFiles.begin(), FFiles.end(), [](const std::string& f) {
        std::error_code ec;
        return !fs::exists(kpl::NormalizePath(f), ec) && !ec;
    });
    if (gone == FFiles.end())
        return;
    FFiles.erase(gone, FFiles.end());
    Write();
}

void TDeclinedCopies::Write()
{
    kpl::TIniUpdate update(FIni);
    // The section is erased and numbered again from 1, so gaps close: with "a" and "c" left, it
    // reads "1=a", "2=c".
    FIni.EraseSection(Section);
    for (std::size_t i = 0; i < FFiles.size(); ++i)
        FIni.WriteString(Section, std::to_string(i + 1), FFiles[i]);
}

std::string KeptCopyText(const TKeptCopy& copy, const std::string& seasonFile)
{
    const std::string season = kpl::ElideMiddle(kpl::ExtractFileName(seasonFile));
    std::string text = copy.Kind == TKeptKind::Recovery
                           ? "The program ended without saving the changes to the season " +
                                 season + ". A recovery copy of them was kept on " +
                                 WhenText(copy.Kept) + " as\n\n"
                           : "The season " + season +
                                 " could not be saved when the program ended. It was "
                                 "kept on " +
                                 WhenText(copy.Kept) + " as\n\n";
    text += kpl::ElideMiddle(copy.File) +
            "\n\nRestore it? The season file now in its place is kept in the backup folder, "
            "and the copy is opened.\n\nNo leaves both files as they are and does not ask "
            "about this copy again.";
    return text;
}

std::string KeptCopyLine(const TKeptCopy& copy, const std::string& seasonFile)
{
    return std::string(copy.Kind == TKeptKind::Recovery ? "A recovery copy of unsaved changes"
                                                        : "An unsaved copy") +
           " of the season " + seasonFile + " was kept on " + WhenText(copy.Kept) + " as " +
           copy.File + "; it was left as it is (no window to offer it in).";
}

bool RestoreKeptCopy(const TKeptCopy& copy, const std::string& seasonFile, double now,
                     std::string& error)
{
    error.clear();
    const std::string target = kpl::FollowLinks(kpl::NormalizePath(seasonFile));
    if (kpl::FileExists(target)) {
        kpl::TWriteError why;
        // When the backup fails, the function stops before copying, so the season file stays as it
        // was.
        if (!KeepBackupOf(seasonFile, now, nullptr, &why)) {
            error = "the season file could not be kept in the backup folder: " +
                    (why.Reason.empty() ? why.Text() : why.Reason);
            return false;
        }
    }
    kpl::TWriteError why;
    // On a failed copy, the kept copy is left in place and the reason, or else the error text,
    // becomes `error`.
    if (!kpl::kplFileCopy(copy.File, target, false, -1, &why)) {
        error = why.Reason.empty() ? why.Text() : why.Reason;
        return false;
    }
    // A failure to remove the copy is ignored; the restore still returns true.
    std::error_code ec;
    fs::remove(copy.File, ec);
    return true;
}

int OfferKeptCopies(const std::vector<TKeptCopy>& copies, const std::string& seasonFile,
                    kpl::TIniFile& ini, bool canAsk, std::FILE* err,
                    const std::function<bool()>& ending)
{
    TDeclinedCopies declined(ini);
    // Paths of vanished copies are dropped first, so the section does not keep growing.
    declined.ForgetMissing();
    int restored = 0;
    for (const TKeptCopy& copy : copies) {
        if (declined.Contains(copy.File))
            continue;
        // Nothing is declined here, so a copy only reported on `err` is reported again at the next
        // start.
        if (!canAsk) {
            if (err) {
                std::fputs((KeptCopyLine(copy, seasonFile) + "\n").c_str(), err);
                std::fflush(err);
            }
            continue;
        }
        // Any answer but Yes counts as No, unless `ending` then reports the program ending; the
        // loop then stops without recording the copy.
        if (kpl::QuestionDlg(KeptCopyText(copy, seasonFile), KeptCopyCaption,
                             kpl::MB_YESNO | kpl::MB_ICONQUESTION) != kpl::IDYES) {
            if (ending && ending())
                break;
            declined.Add(copy.File);
            continue;
        }
        std::string error;
        // Each Yes restores over the season file again, and each restore backs up the file first.
        // With newest-first order, a later Yes replaces an earlier restore, which goes to the
        // backup folder.
        if (RestoreKeptCopy(copy, seasonFile, kpl::Hooks().Now(), error))
            ++restored;
        else
            kpl::MessageBoxDlg("The copy " + kpl::ElideMiddle(copy.File) +
                                   " could not be restored: " + error + ".",
                               KeptCopyCaption, kpl::MB_OK | kpl::MB_ICONERROR);
    }
    return restored;
}

} // namespace zlv
