/*
 * Defines the process-wide poll and game-type sets and the screen colour state declared in the
 * header, and derives a season's poll set-up from its year and data-file type. PollSetupFor only
 * computes a set-up; ApplyVoterPolls must then be called with it to change VoterPolls and
 * VoterPollsAndSpecial, which start empty.
 */
#include "season/Enums.h"

namespace zlv {

std::vector<std::string> GameTypeItems()
{
    // Index 0 is the all entry and indexes 1 to 5 follow GameTypesText, so item i there is game
    // type i - 1; the last index is Post-Season.
    std::vector<std::string> items{"All Game Types"};
    for (std::string_view t : GameTypesText)
        items.emplace_back(t);
    items.emplace_back("Post-Season");
    return items;
}

TPollTypeSet VoterPolls;
TPollTypeSet VoterPollsAndSpecial;
TPollTypeSet VoterPollsCompleteAndBCS = {ptBCS, ptCFP};
const TGameTypeSet PostSeasonGames = {gtConfChamp, gtBowl, gtPlayoff};
const TGameTypeSet AllGameTypes = TGameTypeSet::All();
const TGameTypeSet BEGameTypes = {gtPreSeason, gtRegular, gtConfChamp};
const TDatafileTypeSet AllDatafileTypes = TDatafileTypeSet::All();

TColorLevel ColorLevel = clHigh;
int BitsPerPixel = 0;

void SetScreenColorDepth(int bitsPerPixel)
{
    BitsPerPixel = bitsPerPixel;
    if (bitsPerPixel < 16)
        ColorLevel = clLow;
    else if (bitsPerPixel < 24)
        ColorLevel = clMedium;
    else
        ColorLevel = clHigh;
}

TPollSetup PollSetupFor(int year, TDatafileType type)
{
    TPollSetup s;
    // A pro file polls only ZLV and leaves both voter sets empty.
    if (type == dtPro)
        s.PollsUsing = {ptZLV};
    else if (year < 2005) {
        s.PollsUsing = {ptAP, ptCoaches, ptBCS, ptZLV};
        s.VoterPolls = {ptAP, ptCoaches};
        s.VoterPollsAndSpecial = {ptAP, ptCoaches, ptBCS};
    } else if (year <= 2013) {
        s.PollsUsing = {ptAP, ptCoaches, ptHarris, ptBCS, ptZLV};
        s.VoterPolls = {ptAP, ptCoaches, ptHarris};
        s.VoterPollsAndSpecial = {ptAP, ptCoaches, ptBCS, ptHarris};
    } else {
        s.PollsUsing = {ptAP, ptCoaches, ptCFP, ptZLV};
        s.VoterPolls = {ptAP, ptCoaches};
        s.VoterPollsAndSpecial = {ptAP, ptCoaches, ptCFP};
    }
    for (TPollType p : s.PollsUsing)
        s.SetOfPollsUsing.Include(p);
    return s;
}

void ApplyVoterPolls(const TPollSetup& setup)
{
    VoterPolls = setup.VoterPolls;
    VoterPollsAndSpecial = setup.VoterPollsAndSpecial;
}

} // namespace zlv
