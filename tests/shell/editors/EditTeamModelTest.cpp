/*
 * Tests the team editor's static helpers on seasons built in memory and on colour files in
 * temporary folders. ConferenceEntries builds label/conference pairs. Load turns a team into
 * editor fields that index into those pairs, and WriteBack stores edited fields onto the team and
 * moves it between conferences. LoadCustomColors and SaveCustomColors keep sixteen optional
 * colours in a ColorA=RRGGBB style text file and report unreadable files through an error string.
 */
#include "shell/editors/EditTeamModel.h"

#include "kpl/core/kplLib.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Season.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zlv;

namespace {

// Linear search for a conference among the entries; -1 when absent, the same value a
// ConferenceIndex is compared against.
int EntryOf(const TConferenceEntries& entries, const TConference* c)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].second == c)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// The conference built with 11 is listed before the one with 12, and its label is the level's
// name, " : ", then its own name. After building the entries, the season's own list still starts
// with Alpha Small.
TEST(EditTeamModel, ConferenceEntriesByLevelWithTheLevelsName)
{
    test::SeasonBuilder b;
    TConference* fcs = b.conference("Alpha Small", 12);
    TConference* big = b.conference("Zed Big", 11);
    const TConferenceEntries e = TEditTeamModel::ConferenceEntries(b.season());
    ASSERT_GE(e.size(), 2u);
    EXPECT_LT(EntryOf(e, big), EntryOf(e, fcs)); // the top level first
    EXPECT_EQ(e[static_cast<std::size_t>(EntryOf(e, big))].first,
              big->Level()->Name() + " : Zed Big");
    // The season's list is by name again.
    EXPECT_EQ(b->ConferenceList.GetConference(0), fcs);
}

// The caption for the team depends on the season's year: "BCS Team" in 2013 and "Major Team" in
// 2014. An independent gets the control enabled and division -1. The Duke case has it disabled and
// keeps division 1 and its differing sort name.
TEST(EditTeamModel, LoadShowsTheTeamAsTheEditorDoes)
{
    struct TCase
    {
        int Year;
        const char* Caption;
    } cases[] = {{2013, "BCS Team"}, {2014, "Major Team"}};
    for (const auto& c : cases) {
        test::SeasonBuilder b(c.Year);
        TConference* ind = b.conference("Independents", 11, true);
        TConference* div = b.conference("Divided", 11, false, {"East", "West"});
        TTeam* t = b.team("Navy", ind);
        t->SetSortStr("Navy");
        TTeam* d = b.team("Duke", div, 1);
        d->SetSortStr("Blue Devils");
        const TConferenceEntries e = TEditTeamModel::ConferenceEntries(b.season());
        TEditTeamFields f = TEditTeamModel::Load(*t, b.season(), e);
        EXPECT_EQ(f.MajorCaption, c.Caption);
        EXPECT_TRUE(f.MajorEnabled); // an independent at the top level
        EXPECT_EQ(f.SortName, "");   // equal to the name: shown empty
        EXPECT_EQ(f.ConferenceIndex, EntryOf(e, ind));
        EXPECT_EQ(f.Division, -1);
        f = TEditTeamModel::Load(*d, b.season(), e);
        EXPECT_FALSE(f.MajorEnabled);
        EXPECT_EQ(f.SortName, "Blue Devils");
        EXPECT_EQ(f.Division, 1);
        EXPECT_EQ(TEditTeamModel::DivisionNames(div), (std::vector<std::string>{"East", "West"}));
    }
}

// Each case starts from the same team. The picture is untouched (with the file missing), newly
// chosen, or cleared. WriteBack returns true only for the two changed cases and stores the picture
// path as given.
TEST(EditTeamModel, WriteBackStoresEveryFieldAndKeepsAnUnchangedPicture)
{
    test::TempDir dir;
    const std::string logo = (dir.path() / "new.gif").string();
    std::ofstream(logo) << "GIF89a";
    test::SeasonBuilder b;
    TConference* div = b.conference("Divided", 11, false, {"East", "West"});
    TConference* plain = b.conference("Plain", 11);
    TTeam* t = b.team("Duke", div, 1);
    t->SetGraphic("/missing/duke.gif");
    const TConferenceEntries e = TEditTeamModel::ConferenceEntries(b.season());

    struct TCase
    {
        const char* What;
        bool PictureChanged;
        std::string Picture;
        std::string Expected;
        bool Stale;
    } cases[] = {
        {"untouched, file missing", false, "/missing/duke.gif", "/missing/duke.gif", false},
        {"chosen file", true, logo, logo, true},
        {"cleared", true, "", "", true},
    };
    for (const auto& c : cases) {
        t->SetGraphic("/missing/duke.gif");
        TEditTeamFields f = TEditTeamModel::Load(*t, b.season(), e);
        // Line breaks and control characters are dropped, and a tab becomes a space. "Duke\r\n U"
        // becomes "Duke U" and "\nDur\x01ham" becomes "Durham".
        f.Name = "Duke\r\n U";
        f.SortName = "";
        f.Nickname = "Blue\tDevils\x7f";
        f.City = "\nDur\x01ham";
        f.Notes = "note";
        // Plain has no divisions, so the division 1 set below is stored as -1.
        f.ConferenceIndex = EntryOf(e, plain); // no divisions: division -1
        f.Division = 1;
        f.Primary = 0x112233;
        f.Secondary = 0x445566;
        f.Picture = c.Picture;
        f.PictureChanged = c.PictureChanged;
        f.NotEligibleForBowl = true;
        EXPECT_EQ(TEditTeamModel::WriteBack(*t, b.season(), f, e), c.Stale) << c.What;
        EXPECT_EQ(t->Graphic(), c.Expected) << c.What;
        EXPECT_EQ(t->Name(), "Duke U");
        EXPECT_EQ(t->GetSortStr(), "Duke U"); // empty sort name falls back to the name
        EXPECT_EQ(t->Nickname(), "Blue Devils") << "names are one line: a tab parts words";
        EXPECT_EQ(t->City(), "Durham");
        EXPECT_EQ(t->Notes(), "note");
        EXPECT_EQ(t->Conference(), plain);
        EXPECT_EQ(t->Division(), -1);
        EXPECT_TRUE(plain->AllMyTeams().Contains(t));
        EXPECT_FALSE(div->AllMyTeams().Contains(t));
        EXPECT_EQ(t->StoredColors(0), 0x112233u);
        EXPECT_EQ(t->StoredColors(1), 0x445566u);
        EXPECT_TRUE(t->NotEligibleForBowlGame());
        // Puts Duke back in Divided and rebuilds the team lists, so the next case starts as this
        // one did.
        t->SetConferance(div);
        b->BuildConferencesTeamLists();
    }
}

// Index 0 is written under key ColorA as six hex digits without a prefix, and unset entries are
// saved as FFFFFF. On reading, a line without the Color<letter>= form, a letter past the sixteen,
// or a non-hex value is skipped. So ColorB=xyz leaves index 1 empty, and ColorC=FF gives index 2
// the value 0xFF.
TEST(EditTeamModel, CustomColorsFile)
{
    test::TempDir dir;
    const std::string file = (dir.path() / "ZLVColors.dat").string();
    // Missing or a folder in its place: no colours.
    for (const auto& c : TEditTeamModel::LoadCustomColors(file))
        EXPECT_FALSE(c.has_value());
    TEditTeamModel::TCustomColors colors{};
    colors[0] = 0x808022;
    colors[15] = 0x0000FF;
    ASSERT_TRUE(TEditTeamModel::SaveCustomColors(file, colors));
    const auto back = TEditTeamModel::LoadCustomColors(file);
    EXPECT_EQ(back[0], 0x808022u);
    EXPECT_EQ(back[15], 0x0000FFu);
    EXPECT_EQ(back[1], 0xFFFFFFu); // unset ones are saved white
    EXPECT_EQ(kpl::Trim(test::readFile(file)).substr(0, 13), "ColorA=808022");
    // Garbage lines are skipped.
    std::ofstream(file) << "nonsense\nColorZ=12\nColorB=xyz\nColorC=FF\n";
    const auto mixed = TEditTeamModel::LoadCustomColors(file);
    EXPECT_FALSE(mixed[1].has_value());
    EXPECT_EQ(mixed[2], 0xFFu);
    // An unreadable file (a folder) gives none.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    for (const auto& c : TEditTeamModel::LoadCustomColors(file))
        EXPECT_FALSE(c.has_value());
}

// Each bad file kind yields sixteen empty colours and an error naming both the reason and the
// path. The over-limit file is sized from MaxColorsFileBytes. A missing file also yields no
// colours but leaves the error empty.
TEST(EditTeamModel, CustomColorsFileThatCannotBeReadIsRefusedWithItsReason)
{
    // None of these blocks or is read whole: each gives no colours and a reason naming it.
    const struct
    {
        test::TFileKind Kind;
        const char* Why;
    } cases[] = {{test::TFileKind::Fifo, "is not a regular file"},
                 {test::TFileKind::LinkToDevZero, "is not a regular file"},
                 {test::TFileKind::Folder, "is not a regular file"},
                 {test::TFileKind::OverLimit, "is larger than 64 KB"},
                 {test::TFileKind::ReadError, "Cannot read"}};
    for (const auto& c : cases) {
        test::TempDir dir;
        const std::string file =
            test::makeFileOfKind(dir.path() / "ZLVColors.dat", c.Kind,
                                 static_cast<std::size_t>(kpl::MaxColorsFileBytes));
        std::string error;
        for (const auto& color : TEditTeamModel::LoadCustomColors(file, &error))
            EXPECT_FALSE(color.has_value());
        EXPECT_NE(error.find(c.Why), std::string::npos) << error;
        EXPECT_NE(error.find(file), std::string::npos) << error;
    }
    // A missing file is no error.
    test::TempDir dir;
    std::string error;
    TEditTeamModel::LoadCustomColors((dir.path() / "ZLVColors.dat").string(), &error);
    EXPECT_TRUE(error.empty());
}
