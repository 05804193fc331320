#pragma once
// The tagged-value stream of season files and rank configurations: every value is a one-byte
// tag followed by its bytes, multi-byte numbers little-endian.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zlv {

// A read that met bad or missing data. Its text names the problem and the byte offset.
class EFBStreamError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Value tags of the stream.
enum TFBValueTag : std::uint8_t
{
    vaInt8 = 0x02,
    vaInt16 = 0x03,
    vaInt32 = 0x04,
    vaExtended = 0x05,
    vaString = 0x06,
    vaFalse = 0x08,
    vaTrue = 0x09,
    vaLString = 0x0C,
    vaDate = 0x11,
    vaWString = 0x12,
    vaInt64 = 0x13,
    vaUTF8String = 0x14,
    vaDouble = 0x15,
};

// The largest file the reader loads: far above any season, far below what would exhaust memory.
inline constexpr std::size_t MaxSeasonFileBytes = 64u * 1024 * 1024;

// What record readers need to know about the season file being read.
struct TFBFileContext
{
    int Version = 13;           // layout version from the header
    int Year = 0;               // season year from the header
    bool Professional = false;  // data-file type
    std::string ConfPictureDir; // picture folders (with a trailing '/') joined to picture names
    std::string TeamPictureDir;
};

// One stream, either for reading (over a byte buffer or a whole file) or for writing (into a
// byte buffer). Reads are bounds-checked: bad data throws EFBStreamError and leaves the stream
// failed; nothing is ever allocated beyond what the remaining bytes can hold.
class TFBStream
{
public:
    // A stream for writing, empty.
    TFBStream();
    // A stream for reading over these bytes.
    explicit TFBStream(std::string bytes);

    // Replaces the content by the whole file and makes this a stream for reading at its start.
    // Only regular files up to MaxSeasonFileBytes are loaded (a FIFO or device never blocks).
    // False (with the reason in ErrorText) when the file cannot be read; never throws.
    bool LoadFromFile(const std::string& fileName);
    // Writes the bytes written so far to a temporary file beside fileName and renames it over
    // fileName, synced to disk first. False (with the reason in ErrorText) on failure; an old
    // file is then intact.
    bool SaveToFile(const std::string& fileName);

    bool IsReading() const { return FReading; }
    const std::string& Bytes() const { return FBuf; }
    std::size_t Position() const { return FPos; }
    std::size_t Size() const { return FBuf.size(); }
    std::size_t Remaining() const { return FBuf.size() - FPos; }
    bool EndOfStream() const { return FPos >= FBuf.size(); }
    bool Failed() const { return FFailed; }
    const std::string& ErrorText() const { return FError; }
    // The operating system's own text of the failure of the last SaveToFile ("No space left on
    // device"); empty when it succeeded.
    const std::string& SystemErrorText() const { return FSystemError; }

    // The layout version of the data being read or written (set by the file reader from the
    // header); record readers consult it for older layouts.
    int FileVersion() const { return FContext.Version; }
    void SetFileVersion(int version) { FContext.Version = version; }
    TFBFileContext& Context() { return FContext; }
    const TFBFileContext& Context() const { return FContext; }

    // --- reading (each throws EFBStreamError on bad data) ---
    // The tag of the next value, not consumed.
    std::uint8_t NextValue() const;
    // Tags 0x02, 0x03, 0x04.
    std::int32_t ReadInteger();
    // Tag 0x09 is true; any other tag byte is false.
    bool ReadBoolean();
    // Tags 0x06, 0x0C, 0x14 (UTF-8) and 0x12 (UTF-16LE), given back as UTF-8. 0x06/0x0C bytes
    // that are not valid UTF-8 are taken as Windows-1252.
    std::string ReadString();
    // Tag 0x11 (double day number), an Integer or tag 0x13 (whole day numbers). NaN, infinite
    // and out-of-range day numbers are errors; -1 (none) passes.
    double ReadDate();
    // Tag 0x05 (x87 extended), 0x15 (double), 0x13 (int64) or an Integer. NaN and infinite
    // values (also extended values beyond the double range) are errors.
    double ReadFloat();
    // A list count: an Integer, refused when negative or when count * minBytesPerItem exceeds
    // the bytes left, so a reader can reserve room for it safely.
    std::int32_t ReadCount(std::size_t minBytesPerItem = 1);

    // --- writing (the shortest forms) ---
    void WriteInteger(std::int32_t value);
    void WriteBoolean(bool value);
    // 0x14 when any byte is 0x80 or more, else 0x06 up to 255 bytes, else 0x0C.
    void WriteString(const std::string& value);
    void WriteDate(double value);
    // Tag 0x05 with the exact 10-byte extended form of the double.
    void WriteFloat(double value);

    // Exact double -> x87 extended (10 bytes little-endian), and extended -> double rounded to
    // nearest-even (overflow gives infinity, NaN stays NaN).
    static void DoubleToExtended(double value, std::uint8_t out[10]);
    static double ExtendedToDouble(const std::uint8_t in[10]);

    // Text helpers used by the string reader.
    static bool IsValidUtf8(const std::string& s);
    static std::string Cp1252ToUtf8(const std::string& s);
    static std::string Utf16LeToUtf8(const std::uint8_t* data, std::size_t units);

private:
    [[noreturn]] void Fail(const std::string& what) const;
    void Need(std::size_t n) const;
    std::uint8_t Byte();
    std::uint64_t LittleEndian(std::size_t n);
    void RequireReading() const;
    void RequireWriting() const;
    void PutLittleEndian(std::uint64_t v, std::size_t n);
    double CheckDay(double day) const;

    std::string FBuf;
    std::size_t FPos = 0;
    bool FReading = false;
    mutable bool FFailed = false;
    mutable std::string FError;
    std::string FSystemError;
    TFBFileContext FContext;
};

} // namespace zlv
