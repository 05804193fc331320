#pragma once
#include <string>
#include <vector>

namespace zlv {

// One method's settings in a rank configuration.
struct TRankConfEntry
{
    int MIdx = -1;
    int Weight = 0;
    bool Locked = false;
    int MovLimit = 0;
    int PollLimit = 0;
};

// The whole content of a rank configuration file (".rcc"), read before anything is applied.
struct TRankConfData
{
    // 0: the oldest layout, without format number and strength-of-schedule block;
    // 1: the current layout (also the short-lived one whose first item is a float).
    int Format = 1;
    bool HasSosOptions = true;
    bool IncludeFutureOpps = false;
    bool IncludeCommonOppGames = false;
    bool AllowOppInOppOpps = false;
    bool AllowMultipleOppOpps = false;
    bool AllowOppGamesInOppOppGames = false;
    int OWeight = 2;
    int OOWeight = 1;
    std::vector<TRankConfEntry> Entries;
};

// Parses the bytes of a configuration file. The layout is told by the content: a float first
// item, or an integer followed by a Boolean, is the current layout; an integer followed by an
// integer (or by nothing) is the oldest layout, which begins with the entry count.
// False, with the reason in `error`, when the bytes are not a complete configuration
// (truncated, a wrong tag, trailing bytes); `out` is then unspecified.
bool ParseRankConf(const std::string& bytes, TRankConfData& out, std::string* error = nullptr);

// The bytes of a configuration in the current layout.
std::string FormatRankConf(const TRankConfData& data);

} // namespace zlv
