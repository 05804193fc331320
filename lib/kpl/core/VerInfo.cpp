/*
 * Builds and answers for version information from a record compiled into the program from the
 * ZLV_VER_* macros. Every TVerInfoRes constructor ends in Fill, which copies a record and turns
 * its flag bits into names. The file-name constructor accepts only a path that resolves to the
 * running program, and throws ENoVerInfoError for any other path. FileVersion and
 * GetVersionAndBuild build dotted strings from the four numbers through VersionString.
 */
#include "kpl/core/VerInfo.h"

#include "kpl/core/kplHooks.h"
#include "kpl/core/kplLib.h"
#include "kplVersionRecord.h"

#include <filesystem>
#include <system_error>

namespace kpl {

const char* const VerNameArray[10] = {
    "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
    "LegalTrademarks", "OriginalFilename", "ProductName", "ProductVersion", "Comments"};

const TVersionRecord& ProgramVersionRecord()
{
    // An immediately invoked lambda builds the record once, on the first call, and every later
    // call returns the same object. The "+ 0" lets an empty ZLV_VER_BUILD still compile, as 0.
    static const TVersionRecord record = [] {
        TVersionRecord r;
        r.Major = ZLV_VER_MAJOR;
        r.Minor = ZLV_VER_MINOR;
        r.Patch = ZLV_VER_PATCH;
        r.Build = ZLV_VER_BUILD + 0;
        r.FileFlags = ZLV_VER_FILE_FLAGS;
        r.Strings[viCompanyName] = ZLV_VER_COMPANY_NAME;
        r.Strings[viFileDescription] = ZLV_VER_FILE_DESCRIPTION;
        r.Strings[viFileVersion] =
            TVerInfoRes::VersionString((unsigned(r.Major) << 16) | unsigned(r.Minor),
                                       (unsigned(r.Patch) << 16) | unsigned(r.Build));
        r.Strings[viInternalName] = ZLV_VER_INTERNAL_NAME;
        r.Strings[viLegalCopyright] = ZLV_VER_LEGAL_COPYRIGHT;
        r.Strings[viLegalTrademarks] = ZLV_VER_LEGAL_TRADEMARKS;
        r.Strings[viOriginalFilename] = ZLV_VER_ORIGINAL_FILENAME;
        r.Strings[viProductName] = ZLV_VER_PRODUCT_NAME;
        r.Strings[viProductVersion] = ZLV_VER_PRODUCT_VERSION;
        r.Strings[viComments] = ZLV_VER_COMMENTS;
        return r;
    }();
    return record;
}

TVerInfoRes::TVerInfoRes()
{
    FFileName = IncludeTrailingPathDelimiter(Hooks().ProgramFolder()) + Hooks().ProgramName();
    Fill(ProgramVersionRecord());
}

TVerInfoRes::TVerInfoRes(const std::string& aFileName) : FFileName(aFileName)
{
    // Only the program itself carries a version record on this platform.
    namespace fs = std::filesystem;
    std::error_code ec;
    // Each path is compared in canonical form, so a relative path, "..", or a link to the program
    // still matches. Each of the three resolutions keeps its own error code. The given path must
    // resolve, and then match either the executable path or the program folder plus the program
    // name.
    const fs::path given = fs::weakly_canonical(fs::path(NormalizePath(aFileName)), ec);
    std::error_code ec2;
    const std::string selfPath = SelfExecutable();
    // Without an executable path, ec2 is set so that the comparison with self cannot succeed.
    if (selfPath.empty())
        ec2 = std::make_error_code(std::errc::no_such_file_or_directory);
    const fs::path self = selfPath.empty() ? fs::path() : fs::weakly_canonical(selfPath, ec2);
    std::error_code ec3;
    const fs::path own = fs::weakly_canonical(
        fs::path(IncludeTrailingPathDelimiter(Hooks().ProgramFolder()) + Hooks().ProgramName()),
        ec3);
    const bool isSelf = !ec && ((!ec2 && given == self) || (!ec3 && given == own));
    if (!isSelf)
        throw ENoVerInfoError();
    Fill(ProgramVersionRecord());
}

TVerInfoRes::TVerInfoRes(const TVersionRecord& record)
{
    Fill(record);
}

void TVerInfoRes::Fill(const TVersionRecord& record)
{
    FRecord = record;
    // The list is cleared first so that refilling an object does not add the names a second time.
    FFileFlags.clear();
    if (record.FileFlags & VS_FF_PRERELEASE)
        FFileFlags.push_back("Pre-release");
    if (record.FileFlags & VS_FF_PRIVATEBUILD)
        FFileFlags.push_back("Private build");
    if (record.FileFlags & VS_FF_SPECIALBUILD)
        FFileFlags.push_back("Special build");
    if (record.FileFlags & VS_FF_DEBUG)
        FFileFlags.push_back("Debug");
}

std::string TVerInfoRes::VersionString(unsigned ms, unsigned ls)
{
    return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." +
           std::to_string(ls >> 16) + "." + std::to_string(ls & 0xFFFF);
}

std::string TVerInfoRes::FileVersion() const
{
    // Minor and Build are masked to 16 bits so that they cannot spill into the Major or Patch half
    // of each word.
    return VersionString((unsigned(FRecord.Major) << 16) | (unsigned(FRecord.Minor) & 0xFFFF),
                         (unsigned(FRecord.Patch) << 16) | (unsigned(FRecord.Build) & 0xFFFF));
}

std::string TVerInfoRes::GetPreDefKeyString(TVerInfoType aVerKind) const
{
    const int k = static_cast<int>(aVerKind);
    // A kind outside the ten keys gives an empty string instead of indexing past Strings.
    if (k < 0 || k >= 10)
        return {};
    return FRecord.Strings[k];
}

void TVerInfoRes::GetVersionAndBuild(std::string& version, std::string& build) const
{
    version.clear();
    build.clear();
    const std::string v = FileVersion();
    std::size_t pos = std::string::npos;
    int dots = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '.' && ++dots == 3) {
            pos = i;
            break;
        }
    }
    if (pos == std::string::npos)
        return;
    version = v.substr(0, pos);
    build = v.substr(pos + 1);
}

} // namespace kpl
