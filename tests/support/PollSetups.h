#pragma once
// The polls a season uses by year and data-file type, at the years where they change: the polls
// in use (in order), the voter polls and the voter polls with the special ones.

#include "season/Enums.h"

#include <vector>

namespace zlv::test {

struct TPollSetupCase
{
    int Year;
    TDatafileType Type;
    std::vector<TPollType> Using;
    TPollTypeSet Voter;
    TPollTypeSet Special;
};

const std::vector<TPollSetupCase>& PollSetupCases();

} // namespace zlv::test
