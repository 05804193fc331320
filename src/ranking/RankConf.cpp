/*
 * Reads and writes rank configuration bytes through TFBStream. ParseRankConf tells the layout from
 * the first items, reads the strength-of-schedule block when the layout has one, then reads the
 * counted entries and rejects trailing bytes. FormatRankConf always writes the format-1 layout
 * with the block.
 */
#include "ranking/RankConf.h"

#include "season/FBStream.h"

#include <exception>

namespace zlv {

namespace {

bool IsIntegerTag(std::uint8_t tag)
{
    return tag == vaInt8 || tag == vaInt16 || tag == vaInt32;
}

bool IsBooleanTag(std::uint8_t tag)
{
    return tag == vaFalse || tag == vaTrue;
}

// A Boolean item: only the two Boolean tags are accepted.
bool ReadStrictBoolean(TFBStream& s)
{
    if (!IsBooleanTag(s.NextValue()))
        throw EFBStreamError("Boolean expected at offset " + std::to_string(s.Position()));
    return s.ReadBoolean();
}

// The smallest entry: four one-byte Integers (two bytes each) and a Boolean.
constexpr std::size_t MinEntryBytes = 9;

} // namespace

bool ParseRankConf(const std::string& bytes, TRankConfData& out, std::string* error)
{
    // Resetting first keeps fields from an earlier parse from surviving, though a failed parse
    // still leaves out partly filled.
    out = TRankConfData();
    try {
        TFBStream s(bytes);
        if (s.EndOfStream())
            throw EFBStreamError("empty file");
        const std::uint8_t first = s.NextValue();
        // A leading extended (float) item marks the format-1 layout; its value is read and
        // discarded.
        if (first == vaExtended) {
            s.ReadFloat();
            out.Format = 1;
            out.HasSosOptions = true;
        } else if (IsIntegerTag(first)) {
            // The integer's start is kept so the oldest layout can re-read that same integer as
            // the entry count.
            const std::size_t start = s.Position();
            const int value = s.ReadInteger();
            // An integer followed by a Boolean is a format number. Zero or below is rejected,
            // while any positive value takes the format-1 layout, e.g. 3 then True gives Format 3.
            if (!s.EndOfStream() && IsBooleanTag(s.NextValue())) {
                out.Format = value;
                out.HasSosOptions = value >= 1;
                if (!out.HasSosOptions)
                    throw EFBStreamError("unknown configuration format " + std::to_string(value));
            } else {
                // The oldest layout: the first item is already the entry count.
                out.Format = 0;
                out.HasSosOptions = false;
                // Restarting at start makes ReadCount below consume the first integer as the
                // count, e.g. Integer 5 then Integer 3 means five entries, the first with MIdx 3.
                s = TFBStream(bytes.substr(start));
            }
        } else {
            throw EFBStreamError("not a rank configuration");
        }
        if (out.HasSosOptions) {
            out.IncludeFutureOpps = ReadStrictBoolean(s);
            out.IncludeCommonOppGames = ReadStrictBoolean(s);
            out.AllowOppInOppOpps = ReadStrictBoolean(s);
            out.AllowMultipleOppOpps = ReadStrictBoolean(s);
            out.AllowOppGamesInOppOppGames = ReadStrictBoolean(s);
            out.OWeight = s.ReadInteger();
            out.OOWeight = s.ReadInteger();
        }
        const int n = s.ReadCount(MinEntryBytes);
        out.Entries.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            TRankConfEntry e;
            e.MIdx = s.ReadInteger();
            e.Weight = s.ReadInteger();
            e.Locked = ReadStrictBoolean(s);
            e.MovLimit = s.ReadInteger();
            e.PollLimit = s.ReadInteger();
            out.Entries.push_back(e);
        }
        // Extra bytes fail the whole parse rather than being ignored.
        if (!s.EndOfStream())
            throw EFBStreamError("unexpected data after the last entry at offset " +
                                 std::to_string(s.Position()));
        return true;
    } catch (const std::exception& e) {
        // Every std::exception, including the stream errors thrown above, becomes a false return;
        // error may be null.
        if (error)
            *error = e.what();
        return false;
    }
}

std::string FormatRankConf(const TRankConfData& data)
{
    TFBStream s;
    // Integer 1 followed by Booleans always parses back through the format-1 branch, whatever
    // data.Format held; Format and HasSosOptions themselves are not written.
    s.WriteInteger(1);
    s.WriteBoolean(data.IncludeFutureOpps);
    s.WriteBoolean(data.IncludeCommonOppGames);
    s.WriteBoolean(data.AllowOppInOppOpps);
    s.WriteBoolean(data.AllowMultipleOppOpps);
    s.WriteBoolean(data.AllowOppGamesInOppOppGames);
    s.WriteInteger(data.OWeight);
    s.WriteInteger(data.OOWeight);
    s.WriteInteger(static_cast<int>(data.Entries.size()));
    for (const TRankConfEntry& e : data.Entries) {
        s.WriteInteger(e.MIdx);
        s.WriteInteger(e.Weight);
        s.WriteBoolean(e.Locked);
        s.WriteInteger(e.MovLimit);
        s.WriteInteger(e.PollLimit);
    }
    return s.Bytes();
}

} // namespace zlv
