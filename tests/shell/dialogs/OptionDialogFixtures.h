/*
 * Gives each group of option-dialog tests a gtest base whose SetUp builds the state it needs and
 * whose members the tests read directly. The preferences and Find Team bases take an optional
 * replacement of a global object in SetUp and reset it in TearDown, so whatever a test does to
 * that global ends with the test. The TV editor and weights bases build a season through
 * SeasonBuilder. The TV base also writes real GIF pictures with writeSolidGif into the TV folder.
 * Every base holds scoped recording hooks, and the preferences base looks for the settings file in
 * their folder.
 */
#pragma once
// Fixtures shared by the option dialogs' model and window tests: preferences on a temporary
// settings file, and small seasons for Find Team, the TV network editor and the weights editor.
// Free of Qt: the window tests add the application object.

#include "kpl/core/kplIniFile.h"
#include "season/AppFolders.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TV.h"
#include "season/TrackTeam.h"
#include "shell/views/TreeModel.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zlv::test {

namespace fs = std::filesystem;

class PreferencesFixtureBase : public ::testing::Test
{
protected:
    // The replacement is taken before CreatePrefs and lives until TearDown, so the preferences
    // CreatePrefs makes are the ones the test reaches through Prefs.
    void SetUp() override
    {
        FreshPrefs.emplace(Prefs);
        CreatePrefs();
    }
    void TearDown() override { FreshPrefs.reset(); }

    fs::path iniPath() const { return hooks.folder() / "zlv.ini"; }
    // An absent file reads as the empty string, so a test can take a before text and compare
    // against it even when nothing has been saved yet.
    std::string ini() const { return fs::exists(iniPath()) ? readFile(iniPath()) : ""; }

    TScopedRecordingHooks hooks;
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
};

class FindTeamFixtureBase : public ::testing::Test
{
protected:
    // The names overlap across conferences and levels: "Ohio" is in three team names, one in each
    // of the three conferences, and "Michigan" is in two, from different conferences.
    void SetUp() override
    {
        FreshTrackTeam.emplace(TrackTeam);
        // This enables the replacement, since emplace ran just before.
        TrackTeam->SetEnabled(true);
        auto* bigTen = b.conference("Big Ten", 11);
        auto* mac = b.conference("Mid-American", 11);
        auto* ovc = b.conference("Ohio Valley", 12);
        ohioState = b.team("Ohio State", bigTen);
        michigan = b.team("Michigan", bigTen);
        ohio = b.team("Ohio", mac);
        centralMichigan = b.team("Central Michigan", mac);
        toledo = b.team("Toledo", mac);
        ohioDominican = b.team("Ohio Dominican", ovc);
    }
    void TearDown() override { FreshTrackTeam.reset(); }

    // The level with ID 11, the number the Big Ten and Mid-American conferences were built with;
    // Ohio Valley was built with 12.
    TLevel* fbs() { return b->LC->GetLevelByID(11); }
    // Keeps the list's order, so a test can check which teams are present and in what order.
    std::vector<std::string> names(const TTeamList& list)
    {
        std::vector<std::string> out;
        for (TTeam* t : list)
            out.push_back(t->Name());
        return out;
    }

    TScopedRecordingHooks hooks;
    std::optional<kpl::TGlobalObject<TTrackTeam>::TReplacement> FreshTrackTeam;
    SeasonBuilder b;
    TTeam* ohioState = nullptr;
    TTeam* michigan = nullptr;
    TTeam* ohio = nullptr;
    TTeam* centralMichigan = nullptr;
    TTeam* toledo = nullptr;
    TTeam* ohioDominican = nullptr;
};

// Writes a GIF89a file with a header, a logical screen, a 256-entry global table, one image
// descriptor and LZW data in which every pixel is the code for index 0. Codes are a fixed 9 bits
// wide. After a clear code the decoder's table starts at entry 258, and 250 codes add at most 249
// entries, reaching 507. A fresh clear therefore comes before the table reaches 512, where 10-bit
// codes would be needed.
inline // A solid-colour GIF of w x h pixels (8-bit codes, the table reset before it grows).
    void
    writeSolidGif(const fs::path& path, int w, int h, unsigned rgb)
{
    std::string out = "GIF89a";
    // Writes a little-endian 16-bit field, as GIF requires: 40 becomes the bytes 0x28 and 0x00.
    const auto u16 = [&](int v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>((v >> 8) & 0xFF);
    };
    u16(w);
    u16(h);
    out += static_cast<char>(0xF7); // global table of 256 colours
    // Background colour index 0 and no pixel aspect ratio.
    out += '\0';
    out += '\0';
    for (int i = 0; i < 256; ++i) {
        // Only index 0 carries rgb, split into red, green and blue bytes: 0x2040C0 gives 0x20,
        // 0x40 and 0xC0. The other 255 entries are black.
        const unsigned c = i == 0 ? rgb : 0;
        out += static_cast<char>((c >> 16) & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
        out += static_cast<char>(c & 0xFF);
    }
    // Image descriptor covering the whole screen from (0,0).
    out += ',';
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    // No local colour table and no interlacing. The LZW minimum code size of 8 that follows puts
    // the clear code at 256 and end-of-information at 257.
    out += '\0';
    out += static_cast<char>(8);
    std::string data;
    unsigned acc = 0;
    int bits = 0;
    // Appends a 9-bit code to the accumulator, least significant bit first, and moves out every
    // full byte, so fewer than 8 bits are left pending.
    const auto code = [&](unsigned c) {
        acc |= c << bits;
        bits += 9;
        while (bits >= 8) {
            data += static_cast<char>(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    // The stream opens with a clear code.
    code(256);
    for (int i = 0, run = 0; i < w * h; ++i, ++run) {
        // Every 250 pixels a clear code resets the decoder's table before its size would call for
        // 10-bit codes.
        if (run == 250) {
            code(256);
            run = 0;
        }
        code(0);
    }
    code(257);
    // Flushes the last partial byte; its unused high bits are zero.
    if (bits > 0)
        data += static_cast<char>(acc & 0xFF);
    // Data goes out in sub-blocks of at most 255 bytes, each led by its length byte: 600 bytes
    // become blocks of 255, 255 and 90.
    for (std::size_t i = 0; i < data.size(); i += 255) {
        const std::string block = data.substr(i, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    // A zero-length block ends the image data, and ';' is the GIF trailer.
    out += '\0';
    out += ';';
    // Binary mode keeps the stream from translating any byte on any platform.
    std::ofstream(path, std::ios::binary) << out;
}

class TVEditorFixtureBase : public ::testing::Test
{
protected:
    // The two pictures differ in size (40x30 and 30x30) and in colour, and abc gets no picture.
    // The networks are added out of alphabetical order, one of them in lower case. ESPN is set on
    // g1 and abc on g2, which leaves CBS on no game.
    void SetUp() override
    {
        // The folder has to exist before the GIFs are written, because an ofstream does not create
        // directories.
        fs::create_directories(GetTVDir());
        writeSolidGif(tvDir() / "cbs.gif", 40, 30, 0x2040C0);
        writeSolidGif(tvDir() / "espn.gif", 30, 30, 0xC02020);
        b->FileLoaded = true;
        espn = addTV("ESPN", "espn.gif");
        abc = addTV("abc", "");
        cbs = addTV("CBS", "cbs.gif");
        auto* conf = b.conference("Big Ten", 11);
        auto* a = b.team("Ohio State", conf);
        auto* m = b.team("Michigan", conf);
        g1 = b.game(a, m, 2012, 11, 24, 26, 21);
        g2 = b.game(m, a, 2012, 10, 6);
        g1->SetTV(espn);
        g2->SetTV(abc);
    }
    fs::path tvDir() const { return fs::path(GetTVDir()); }
    TTV* addTV(const std::string& name, const std::string& picture)
    {
        TTV* tv = b->TVList.GetNewTVInfo();
        tv->SetName(name);
        // An empty picture stays empty instead of becoming the TV folder path itself, which
        // tvDir() / "" would give.
        tv->SetGraphic(picture.empty() ? "" : (tvDir() / picture).string());
        return tv;
    }
    std::vector<std::string> names(const TTVList& list)
    {
        std::vector<std::string> out;
        for (TTV* tv : list)
            out.push_back(tv->Name());
        return out;
    }
    // Reads the master TV file back into a new list, so the result shows what reached disk rather
    // than the season's own list.
    std::vector<std::string> savedNames()
    {
        TTVList list;
        list.ReadMasterTVData(TVInfoFileName(), GetTVDir());
        return names(list);
    }

    TScopedRecordingHooks hooks;
    SeasonBuilder b;
    TTV* espn = nullptr;
    TTV* abc = nullptr;
    TTV* cbs = nullptr;
    TGame* g1 = nullptr;
    TGame* g2 = nullptr;
};

class WeightsFixtureBase : public ::testing::Test
{
protected:
    // Two level-11 conferences get short names and weights of 80 and 40. Every team gets a weight,
    // but the own flag is true only for Ohio State (95) and Ohio (50). The level-12 team gets
    // weight 0.
    void SetUp() override
    {
        bigTen = b.conference("Big Ten Conference", 11);
        bigTen->SetShortName("B1G");
        bigTen->SetFBSRankingWeight(80);
        mac = b.conference("Mid-American Conference", 11);
        mac->SetShortName("MAC");
        mac->SetFBSRankingWeight(40);
        auto* fcs = b.conference("Ohio Valley", 12);
        ohioState = team("Ohio State", bigTen, 95, true);
        michigan = team("Michigan", bigTen, 70, false);
        toledo = team("Toledo", mac, 30, false);
        ohio = team("Ohio", mac, 50, true);
        team("Murray State", fcs, 0, false);
    }

    // Builds a team in conf, then sets its weight and whether it uses that defined weight.
    TTeam* team(const std::string& name, TConference* conf, int weight, bool own)
    {
        TTeam* t = b.team(name, conf);
        t->SetFBSRankingWeight(weight);
        t->SetUseDefinedFBSWeight(own);
        return t;
    }
    // Finds a tree row by the object it shows, through NodeWithObject.
    TTreeNode* rowOf(const TTreeModel& tree, const void* object)
    {
        return tree.NodeWithObject(object);
    }

    TScopedRecordingHooks hooks;
    SeasonBuilder b;
    TConference* bigTen = nullptr;
    TConference* mac = nullptr;
    TTeam* ohioState = nullptr;
    TTeam* michigan = nullptr;
    TTeam* toledo = nullptr;
    TTeam* ohio = nullptr;
};

} // namespace zlv::test
