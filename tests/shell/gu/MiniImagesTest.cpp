/*
 * Covers the cache of small team and TV pictures and the worker that writes square bitmaps into an
 * Opt folder beside each picture folder. The fixture installs recording hooks rooted in a
 * temporary home, swaps in fresh preferences with images turned on, points two teams at GIF files
 * in the team image folder, and counts the beeps of the timed message dialog; TearDown undoes
 * these steps in reverse and destroys any timed message left open. The cache tests cover keys,
 * loading and population; the loader test sets file times to choose between the GIF and an
 * optimized bitmap; the OptImagesTest subclass runs TOptImages threads and waits for them.
 */
#include "shell/gu/MiniImages.h"
#include "kpl/ui/kplTimedMessage.h"
#include "season/AppFolders.h"
#include "season/Preferences.h"
#include "season/Team.h"
#include "shell/gu/GuiUtilities.h"
#include "support/GifFixture.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/SeasonBuilder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextEdit>

#include <chrono>
#include <filesystem>
#include <optional>

using namespace zlv;
namespace fs = std::filesystem;

namespace {

// Predicate for destroyTopLevels, matching only timed message windows.
bool IsTimedMessage(QWidget* w)
{
    return qobject_cast<kpl::TTimedMessageDlg*>(w) != nullptr;
}

// Palette entries as 0xRRGGBB for WriteGif; a picture drawn from Red reads back with red() equal
// to 255.
constexpr std::uint32_t Red = 0xFF0000;
constexpr std::uint32_t Blue = 0x0000FF;
constexpr std::uint32_t Green = 0x00FF00;

class MiniImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kpl::InstallHooks(&hooks);
        freshPrefs.emplace(Prefs);
        Prefs->UseImages = true;
        ohio = b.team("Ohio", b.conference("MAC", 11));
        ohio->SetGraphic(GetTeamImageDir() + "Ohio.gif");
        navy = b.team("Navy", b.conference("Independents", 11, true));
        navy->SetGraphic(GetTeamImageDir() + "Navy.gif");
        // Counts the beeps instead of sounding them, so the run can check that exactly one notice
        // beeped.
        kpl::TTimedMessageDlg::OnBeep = [this]() { ++beeps; };
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, with the hooks removed last.
        kpl::TTimedMessageDlg::OnBeep = nullptr;
        test::destroyTopLevels(IsTimedMessage);
        freshPrefs.reset();
        kpl::InstallHooks(nullptr);
    }
    // Every pixel takes palette index 0, so the picture is a solid square of the given colour;
    // Green is present only as the second entry.
    static bool Gif(const std::string& file, std::uint32_t colour, int w = 40, int h = 40)
    {
        return test::WriteGif(file, w, h, {colour, Green}, [](int, int) { return 0; });
    }
    static QPixmap Square(int size)
    {
        QPixmap p(size, size);
        p.fill(Qt::white);
        return p;
    }
    // Returns the title and memo text of the first timed message window found, or an empty string
    // when none is open.
    std::string Notice() const
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<kpl::TTimedMessageDlg*>(w))
                return d->windowTitle().toStdString() + ": " +
                       test::child<QTextEdit>(d, "Memo")->toPlainText().toStdString();
        return "";
    }

    // Members are built in declaration order, so this comma expression creates the Qt application
    // before any later member.
    bool app = (test::qtApp(), true);
    test::TempDir home;
    // The hooks take the temporary folder's path, so home has to be declared above them.
    test::TRecordingHooks hooks{home.str()};
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> freshPrefs;
    test::SeasonBuilder b;
    TTeam* ohio = nullptr;
    TTeam* navy = nullptr;
    int beeps = 0;
};

TEST_F(MiniImagesTest, EntriesAreKeyedByItemAndSize)
{
    TTeamMiniImages cache;
    // The key is the unique ID, a dash and the size, as KeyAt shows: "ab3x_12-20".
    ohio->SetUniqueID("ab3x_12");
    cache.AddBitmap(Square(20), ohio, 20);
    EXPECT_GE(cache.GetIdxOfImage(ohio, 20), 0);
    EXPECT_EQ(cache.GetIdxOfImage(ohio, 25), -1);
    EXPECT_EQ(cache.KeyAt(cache.GetIdxOfImage(ohio, 20)), "ab3x_12-20");
    // An index past the end gives a null bitmap; a null item is never found.
    EXPECT_EQ(cache.GetBitmap(5), nullptr);
    EXPECT_EQ(cache.GetIdxOfImage(nullptr, 20), -1);

    // ImageHasChanged drops the item's 20 and 25 entries only.
    cache.AddBitmap(Square(25), ohio, 25);
    cache.AddBitmap(Square(25), navy, 25);
    cache.ImageHasChanged(navy);
    EXPECT_EQ(cache.GetIdxOfImage(navy, 25), -1);
    EXPECT_EQ(cache.Count(), 2);
    cache.ImageHasChanged(ohio);
    EXPECT_EQ(cache.Count(), 0);
}

TEST_F(MiniImagesTest, AFailedLoadIsNotRememberedAndALoadedOneIs)
{
    TTeamMiniImages cache;
    QImage canvas(60, 30, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    // The GIF does not exist yet, so drawing fails and nothing is added to the cache.
    EXPECT_FALSE(cache.DrawImage(ohio, 20, false, QRect(0, 0, 60, 30), p));
    EXPECT_EQ(cache.Count(), 0);
    ASSERT_TRUE(Gif(ohio->Graphic(), Red));
    // Once the GIF is written, the same call loads it, draws it and keeps one entry.
    EXPECT_TRUE(cache.DrawImage(ohio, 20, false, QRect(0, 0, 60, 30), p));
    EXPECT_EQ(cache.Count(), 1);
    p.end();
    // Centred horizontally: (60 - 20) / 2 = 20 pixels in, at the top.
    EXPECT_EQ(canvas.pixelColor(19, 5), QColor(Qt::white));
    // Column 30 lies inside the 20-pixel square that starts at column 20, so it is red; row 25 is
    // below the 20-pixel height, so it stays white.
    EXPECT_EQ(canvas.pixelColor(30, 5).red(), 255);
    EXPECT_EQ(canvas.pixelColor(30, 25), QColor(Qt::white));
}

TEST_F(MiniImagesTest, PopulateNeedsTheOptFolder)
{
    ASSERT_TRUE(Gif(ohio->Graphic(), Red));
    ASSERT_TRUE(Gif(navy->Graphic(), Blue));
    TTeamMiniImages cache;
    // Without the Opt folder, Populate loads nothing.
    cache.Populate(&b.season());
    EXPECT_EQ(cache.Count(), 0);
    fs::create_directories(GetTeamImageDir() + "Opt");
    cache.Populate(&b.season());
    // Ohio and Navy at two sizes each give four entries.
    EXPECT_EQ(cache.Count(), 4); // two teams, two sizes
}

TEST_F(MiniImagesTest, TheLoaderUsesAnOptBitmapOnlyWhenUpToDateAndOfTheSize)
{
    ASSERT_TRUE(Gif(ohio->Graphic(), Red));
    const std::string bmp = OptFileName(ohio->Graphic(), 20);
    fs::create_directories(fs::path(bmp).parent_path());
    QImage blue(20, 20, QImage::Format_RGB888);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(QString::fromStdString(bmp), "BMP"));
    const auto now = fs::file_time_type::clock::now();
    QImage got;

    // The GIF is five minutes older than the bitmap, so the blue bitmap is loaded instead of the
    // red GIF.
    fs::last_write_time(ohio->Graphic(), now - std::chrono::minutes(5));
    fs::last_write_time(bmp, now);
    ASSERT_TRUE(GU->LoadThisImage(got, 20, ohio->Graphic(), true));
    EXPECT_EQ(got.pixelColor(10, 10).blue(), 255); // up to date: used

    fs::last_write_time(bmp, now - std::chrono::minutes(10)); // the logo was replaced since
    ASSERT_TRUE(GU->LoadThisImage(got, 20, ohio->Graphic(), true));
    EXPECT_EQ(got.pixelColor(10, 10).red(), 255);

    fs::last_write_time(bmp, now);
    // No 25-pixel bitmap exists, so the GIF is loaded and scaled to 25 x 25.
    ASSERT_TRUE(GU->LoadThisImage(got, 25, ohio->Graphic(), true)); // no 25 bitmap
    EXPECT_EQ(got.size(), QSize(25, 25));
    // The bitmap is rewritten at 30 x 30; newer than the GIF but of the wrong size, it is passed
    // over in favour of the red GIF at 20 x 20.
    blue = blue.scaled(30, 30);
    ASSERT_TRUE(blue.save(QString::fromStdString(bmp), "BMP")); // newer, but of another size
    ASSERT_TRUE(GU->LoadThisImage(got, 20, ohio->Graphic(), true));
    EXPECT_EQ(got.size(), QSize(20, 20));
    EXPECT_EQ(got.pixelColor(10, 10).red(), 255);
}

class OptImagesTest : public MiniImagesTest
{
protected:
    // Team, conference and TV folders with their size lists, as OptFolders builds them.
    std::vector<TOptFolder> Folders() const
    {
        return OptFolders(GetTeamImageDir(), GetConferenceImageDir(), GetTVDir());
    }
    // Starts the worker, waits up to a minute for the thread, then processes events so the queued
    // ImagesOptimized signal is delivered; returns -1 if it never arrived.
    int Run(TOptImages& opt)
    {
        int finished = -1;
        QObject::connect(&opt, &TOptImages::ImagesOptimized, &opt, [&](int n) { finished = n; });
        opt.Start();
        EXPECT_TRUE(opt.wait(60000));
        QApplication::processEvents(); // the queued hand-over
        return finished;
    }
};

TEST_F(OptImagesTest, ARunWritesSquareBitmapsAndTellsOnce)
{
    // 40 x 20: padded to 40 x 40 with the bottom-left pixel's colour (green).
    ASSERT_TRUE(test::WriteGif(ohio->Graphic(), 40, 20, {Red, Green},
                               [](int x, int y) { return x == 0 && y == 19 ? 1 : 0; }));
    ASSERT_TRUE(Gif(GetTVDir() + "ESPN.gif", Blue));
    // A file with the .gif extension that does not decode, which the run has to skip.
    test::writeFile(GetTeamImageDir() + "Broken.gif", "not a picture");
    // Fresh global caches, with one navy entry in the team cache, to show that a run that
    // optimized something empties it.
    TeamMiniImages = std::make_unique<TTeamMiniImages>();
    TVMiniImages = std::make_unique<TTVMiniImages>();
    TeamMiniImages->AddBitmap(Square(20), navy, 20);

    TOptImages opt(Folders());
    QObject::connect(&opt, &TOptImages::ImagesOptimized, &opt,
                     [](int n) { OptImagesFinished(nullptr, n); });
    opt.Start();
    ASSERT_TRUE(opt.wait(60000));
    EXPECT_FALSE(opt.Running());
    // Ohio and ESPN are optimized; the unreadable file is not counted.
    EXPECT_EQ(opt.OptCount(), 2); // the unreadable GIF is skipped
    QApplication::processEvents();
    // 75 and 100 are the team folder's sizes.
    for (int size : {75, 100}) {
        QImage bmp(QString::fromStdString(OptFileName(ohio->Graphic(), size)));
        ASSERT_FALSE(bmp.isNull()) << size;
        EXPECT_EQ(bmp.size(), QSize(size, size));
        const std::string bytes = test::readFile(OptFileName(ohio->Graphic(), size));
        // The header has to reach past offset 28 for the bits-per-pixel byte to be read.
        ASSERT_GT(bytes.size(), 30u);
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24u); // bits per pixel
        // Near the top edge the pixel comes from the green padding; the centre is the red picture.
        EXPECT_GT(bmp.pixelColor(size / 2, 2).green(), 200);   // padding
        EXPECT_GT(bmp.pixelColor(size / 2, size / 2).red(), 200);
    }
    // The TV folder's sizes include 20.
    EXPECT_TRUE(fs::exists(OptFileName(GetTVDir() + "ESPN.gif", 20)));
    EXPECT_FALSE(fs::exists(OptFileName(GetTeamImageDir() + "Broken.gif", 75)));
    EXPECT_EQ(Notice(), "Image optimization: 2 images have been optimized");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(TeamMiniImages->Count(), 0);
    // No temporary file is left beside the bitmaps.
    for (const auto& e : fs::directory_iterator(GetTeamImageDir() + "Opt"))
        EXPECT_EQ(e.path().extension(), ".bmp") << e.path();

    // Everything up to date: nothing shown, nothing emptied.
    test::destroyTopLevels(IsTimedMessage);
    TeamMiniImages->AddBitmap(Square(20), navy, 20);
    TOptImages again(Folders());
    QObject::connect(&again, &TOptImages::ImagesOptimized, &again,
                     [](int n) { OptImagesFinished(nullptr, n); });
    again.Start();
    ASSERT_TRUE(again.wait(60000));
    QApplication::processEvents();
    EXPECT_EQ(again.OptCount(), 0);
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(TeamMiniImages->Count(), 1);
    // Releases the global caches set up at the start of the test.
    FreeMiniImages();
}

TEST_F(OptImagesTest, AStopEndsItBeforeTheNextFile)
{
    for (const char* n : {"A.gif", "B.gif", "C.gif"})
        ASSERT_TRUE(Gif(GetTeamImageDir() + n, Red));
    TOptImages opt(Folders());
    // A direct connection runs the lambda on the worker thread as B.gif starts, so the stop
    // arrives before B is written; A is already done.
    QObject::connect(
        &opt, &TOptImages::FileStarting, &opt,
        [&opt](const std::string& gif) {
            if (fs::path(gif).filename() == "B.gif")
                opt.Stop();
        },
        Qt::DirectConnection);
    // A stopped run never emits ImagesOptimized, so Run's counter stays at -1.
    EXPECT_EQ(Run(opt), -1); // no hand-over after a stop
    EXPECT_FALSE(opt.Running());
    EXPECT_TRUE(fs::exists(OptFileName(GetTeamImageDir() + "A.gif", 75)));
    EXPECT_FALSE(fs::exists(OptFileName(GetTeamImageDir() + "B.gif", 75)));
}

TEST_F(OptImagesTest, DestroyingARunningWorkerStopsAndJoinsIt)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Gif(GetTeamImageDir() + "T" + std::to_string(i) + ".gif", Red));
    // Incremented from the worker thread through the direct connection, hence atomic.
    std::atomic<int> seen{0};
    {
        TOptImages opt(Folders());
        QObject::connect(
            &opt, &TOptImages::FileStarting, &opt, [&seen](const std::string&) { ++seen; },
            Qt::DirectConnection);
        opt.Start();
        EXPECT_TRUE(opt.Running());
    } // stops and waits here
    EXPECT_LE(seen.load(), 5);
}

} // namespace
