#pragma once
// The program's version information, from the version record that the build generates.

#include <stdexcept>
#include <string>
#include <vector>

namespace kpl {

enum TVerInfoType
{
    viCompanyName,
    viFileDescription,
    viFileVersion,
    viInternalName,
    viLegalCopyright,
    viLegalTrademarks,
    viOriginalFilename,
    viProductName,
    viProductVersion,
    viComments
};

// The key names, in the order of TVerInfoType.
extern const char* const VerNameArray[10];

class ENoVerInfoError : public std::runtime_error
{
public:
    ENoVerInfoError() : std::runtime_error("No Version Info Available.") {}
};

class EVerInfoError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error; // "Cannot obtain version info." / "No language info."
};

class eNoFixeVerInfo : public std::runtime_error
{
public:
    eNoFixeVerInfo() : std::runtime_error("No fixed file info") {}
};

// The fixed part of a version record.
struct TVersionRecord
{
    int Major = 0;
    int Minor = 0;
    int Patch = 0;
    int Build = 0;
    unsigned FileFlags = 0;  // VS_FF_* bits
    std::string Strings[10]; // indexed by TVerInfoType
};

// Version flag bits.
inline constexpr unsigned VS_FF_DEBUG = 0x1;
inline constexpr unsigned VS_FF_PRERELEASE = 0x2;
inline constexpr unsigned VS_FF_PRIVATEBUILD = 0x8;
inline constexpr unsigned VS_FF_SPECIALBUILD = 0x20;

// The program's own record (from kplVersionRecord.h).
const TVersionRecord& ProgramVersionRecord();

class TVerInfoRes
{
public:
    // The program's own version information.
    TVerInfoRes();
    // The version information of a file: only the program's own file carries one here; any
    // other file raises ENoVerInfoError.
    explicit TVerInfoRes(const std::string& aFileName);
    // From a given record (tests).
    explicit TVerInfoRes(const TVersionRecord& record);

    // "%d.%d.%d.%d" of major, minor, patch and build ("4.2.0.17").
    std::string FileVersion() const;
    std::string GetFileVersion() const { return FileVersion(); }
    // "Pre-release", "Private build", "Special build", "Debug", for the flags set.
    const std::vector<std::string>& FileFlags() const { return FFileFlags; }
    // The string value of the key; empty when the record has none.
    std::string GetPreDefKeyString(TVerInfoType aVerKind) const;
    // Splits FileVersion at its third ".": "4.2.0" and "17"; both empty with fewer dots.
    void GetVersionAndBuild(std::string& version, std::string& build) const;
    // "%d.%d.%d.%d" of the high and low 16 bits of ms, then of ls.
    static std::string VersionString(unsigned ms, unsigned ls);

    const std::string& FileName() const { return FFileName; }

private:
    void Fill(const TVersionRecord& record);

    TVersionRecord FRecord;
    std::vector<std::string> FFileFlags;
    std::string FFileName;
};

} // namespace kpl
