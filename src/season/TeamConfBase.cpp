/*
 * Trims and stores a team's or conference's names and sort text, falling back to the full name
 * where the short name or sort text is blank. It derives the initials from the name on demand and
 * caches them until the name is set again.
 */
#include "season/TeamConfBase.h"

#include <algorithm>
#include <cctype>

#include "kpl/core/kplLib.h"

namespace zlv {

TTeamConfBase::TTeamConfBase() = default;

void TTeamConfBase::SetName(const std::string& value)
{
    const std::string name = kpl::Trim(value);
    // The cached initials are dropped on every call, even when the trimmed name is unchanged;
    // Edited runs only on a real change.
    FInitialsMade = false;
    if (name == FName)
        return;
    FName = name;
    Edited();
}

std::string TTeamConfBase::GetShortName() const
{
    return kpl::Trim(FShortName).empty() ? FName : FShortName;
}

void TTeamConfBase::SetSortStr(const std::string& value)
{
    FSortStr = kpl::Trim(value);
}

bool TTeamConfBase::HasSortStr() const
{
    // Not empty after trimming: a character above the blank.
    return std::any_of(FSortStr.begin(), FSortStr.end(),
                       [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

std::string TTeamConfBase::GetSortStr() const
{
    return HasSortStr() ? FSortStr : FName;
}

const std::string& TTeamConfBase::Initials() const
{
    if (!FInitialsMade) {
        FInitials = MakeInitials(FName);
        FInitialsMade = true;
    }
    return FInitials;
}

std::string MakeInitials(const std::string& name)
{
    static const std::string blanks = "()&,-.[]";
    std::string initials;
    bool atWordStart = true;
    // Example: "St. Mary's (CA)" gives SMC, since the apostrophe is not a separator and the s
    // after it stays inside the word.
    for (char c : name) {
        if (c == ' ' || c == '\t' || blanks.find(c) != std::string::npos) {
            atWordStart = true;
            continue;
        }
        if (atWordStart)
            initials += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        atWordStart = false;
    }
    return initials;
}

} // namespace zlv
