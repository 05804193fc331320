#pragma once

namespace zlv {

// What a rank method measures.
enum TRMType
{
    rmUndef = 0,
    rmMostWs = 1,
    rmFewestLs = 2,
    rmPerc = 3,
    rmMoV = 4,
    rmMostGs = 5,
    rmFewestGs = 6,
    rmMostPs = 7,
    rmFewestOPs = 8,
    rmBestRk = 9,
    rmMostRkPs = 10
};
constexpr int RMTypeCount = 11;

// Whose games a record-based method counts.
enum TOppType
{
    otNone = 0,
    otAll = 1,
    otHome = 2,
    otAway = 3,
    otRanked = 4,
    otUnranked = 5,
    otBetterRanked = 6,
    otWorseRanked = 7,
    otWinning = 8,
    otLosing = 9,
    otBetterRecord = 10,
    otWorseRecord = 11,
    otMajorTeam = 12,
    otNonMajorTeam = 13,
    otIATeam = 14,
    otNonIATeam = 15,
    otHot = 16
};

// The change a rank-method event reports (reWeightPerc and reLock are never raised).
enum TRMEvent
{
    reWeight = 0,
    reWeightPerc = 1,
    reMovLimit = 2,
    rePollLimit = 3,
    reLock = 4,
    reStale = 5
};

constexpr int RankMethodsMinWeight = 0;
constexpr int RankMethodsMaxWeight = 100;
constexpr double LargeInitMinValue = 2147483647.0;
constexpr double LargeInitMaxValue = -2147483647.0;

// Starting values of the scaling range and the raw-value format of one measure.
struct TMinMax
{
    double Min;
    double Max;
    const char* RawDataFmt;
};

inline constexpr TMinMax MinMaxArray[RMTypeCount] = {
    {2147483647.0, -2147483647.0, "###,###,##0.#####"}, // rmUndef
    {0.0, -1.0, "0"},                                   // rmMostWs
    {1.0, 0.0, "0"},                                    // rmFewestLs
    {0.0, 1.0, "0.000"},                                // rmPerc
    {2147483647.0, -2147483647.0, "##0.00"},            // rmMoV
    {0.0, -1.0, "0"},                                   // rmMostGs
    {1.0, 0.0, "0"},                                    // rmFewestGs
    {0.0, -2147483647.0, "##0.00"},                     // rmMostPs
    {2147483647.0, 0.0, "##0.00"},                      // rmFewestOPs
    {1.0, -1.0, "0"},                                   // rmBestRk
    {2147483647.0, -1.0, "0"},                          // rmMostRkPs
};

} // namespace zlv
