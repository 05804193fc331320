/*
 * Writes a small professional season through SeasonBuilder and the season's own SaveData: two
 * conferences, two games and one ranked list in the program's own poll.
 */
#include "support/ProSeason.h"

#include "kpl/core/kplDate.h"
#include "season/Poll.h"
#include "season/Season.h"
#include "support/SeasonBuilder.h"

namespace zlv::test {

bool WriteProfessionalSeason(const std::filesystem::path& file)
{
    SeasonBuilder b(2012, dtPro);
    TConference* afc = b.conference("AFC West", 11);
    TConference* nfc = b.conference("NFC West", 12);
    TTeam* sd = b.team("San Diego Chargers", afc);
    TTeam* den = b.team("Denver Broncos", afc);
    TTeam* sf = b.team("San Francisco 49ers", nfc);
    TTeam* sea = b.team("Seattle Seahawks", nfc);
    b.game(den, sd, 2012, 9, 9, 10, 24);
    b.game(sea, sf, 2012, 9, 16, 7, 21);
    b->GameList.BuildGameDatesList();
    TPoll* own = b->GetPollByType(ptZLV);
    // A season without its own poll gives false, and nothing is written.
    if (!own)
        return false;
    TRankedList* list = own->AddRankedList(kpl::EncodeDate(2012, 12, 31));
    int rank = 0;
    // Ranks 1 to 4 get 99, 98, 97 and 96 points.
    for (TTeam* t : {sea, den, sf, sd}) {
        ++rank;
        list->AddNew(t, rank, 100.0 - rank);
    }
    std::filesystem::create_directories(file.parent_path());
    return b->SaveData(file.string());
}

} // namespace zlv::test
