// The season date picker, the reference-date dialog and the page contract's reference-date
// bookkeeping, on a 2012 college season.

#include "shell/dialogs/RefDateDialog.h"

#include "kpl/core/kplDate.h"
#include "kpl/ui/kplCal.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "shell/app/EmptyPageFrame.h"
#include "shell/views/FBDatePicker.h"
#include "support/QtTestSupport.h"
#include "support/RecordingHooks.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

using namespace zlv;
using kpl::EncodeDate;

namespace {

// The dialog's controls, found by their object names as a user finds them.
struct TRefDateControls
{
    explicit TRefDateControls(const QWidget& d)
        : FBDatePickerFrame(test::child<TFBDatePickerFrame>(&d, "FBDatePickerFrame")),
          FirstGameButton(test::child<QToolButton>(&d, "FirstGameButton")),
          BackWeekButton(test::child<QToolButton>(&d, "BackWeekButton")),
          BackDayButton(test::child<QToolButton>(&d, "BackDayButton")),
          ForwardDayButton(test::child<QToolButton>(&d, "ForwardDayButton")),
          ForwardWeekButton(test::child<QToolButton>(&d, "ForwardWeekButton")),
          cAuto(test::child<QCheckBox>(&d, "cAuto")), OKBtn(test::child<QPushButton>(&d, "OKBtn")),
          CancelBtn(test::child<QPushButton>(&d, "CancelBtn"))
    {
    }
    TFBDatePickerFrame* FBDatePickerFrame;
    QToolButton* FirstGameButton;
    QToolButton* BackWeekButton;
    QToolButton* BackDayButton;
    QToolButton* ForwardDayButton;
    QToolButton* ForwardWeekButton;
    QCheckBox* cAuto;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

// Each test gets a Qt application and an empty ButtonClick.wav with SndFX on, so button clicks are
// recorded as sounds by the hooks. It also gets fresh preferences with date bounds on and a loaded
// 2012 season whose reference date is 8 September 2012.
class SeasonDateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::qtApp();
        std::filesystem::create_directories(hooks.folder() / "Sounds");
        test::writeFile(hooks.folder() / "Sounds" / "ButtonClick.wav", "");
        FreshPrefs.emplace(Prefs);
        CreatePrefs();
        Prefs->NoDateBounds = false;
        Prefs->SndFX = true;
        auto season = std::make_unique<TFBSeason>();
        season->FBYear = 2012;
        season->FileLoaded = true;
        // The season is installed before SetRefDate, which is called through FBS.
        SetCurrentSeason(std::move(season));
        FBS->SetRefDate(EncodeDate(2012, 9, 8));
    }
    // The season is freed before the preferences replacement is reset, the reverse of SetUp's
    // order.
    void TearDown() override
    {
        FreeCurrentSeason();
        FreshPrefs.reset();
    }

    // Number of sounds the hooks have recorded so far.
    int sounds() { return static_cast<int>(hooks.hooks().Sounds.size()); }

    test::TScopedRecordingHooks hooks;
    std::optional<kpl::TGlobalObject<TPreferences>::TReplacement> FreshPrefs;
};

// ---- the picker ----

struct TMonthCase
{
    // The month clicked and the date expected for it.
    int Month;
    int Year, M, D;
};

class PickerMonthTest : public SeasonDateTest, public ::testing::WithParamInterface<TMonthCase>
{
};

TEST_P(PickerMonthTest, MonthButtonGoesToTheFirstSaturday)
{
    const TMonthCase& c = GetParam();
    TFBDatePickerFrame picker;
    std::vector<double> reported;
    QObject::connect(&picker, &TFBDatePickerFrame::DateChanged, &picker,
                     [&](double d) { reported.push_back(d); });
    // Starts from 17 October without a DateChanged, so the single report comes from ClickMonth.
    picker.SetCalendarDateNoEvent(EncodeDate(2012, 10, 17));
    picker.ClickMonth(c.Month);
    const double expected = EncodeDate(c.Year, c.M, c.D);
    EXPECT_EQ(picker.GetPickerDate(), expected);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], expected);
    // 6 is the value DayOfTheWeek gives for a Saturday such as 1 September 2012.
    EXPECT_EQ(kpl::DayOfTheWeek(expected), 6);
}

// August to December fall in 2012 and January in 2013. For example, 1 August 2012 was a Wednesday,
// so the first Saturday is the 4th, and 1 January 2013 was a Tuesday, giving the 5th.
INSTANTIATE_TEST_SUITE_P(Season2012, PickerMonthTest,
                         ::testing::Values(TMonthCase{9, 2012, 9, 1}, TMonthCase{1, 2013, 1, 5},
                                           TMonthCase{12, 2012, 12, 1}, TMonthCase{8, 2012, 8, 4},
                                           TMonthCase{11, 2012, 11, 3}));

TEST(FirstSaturdayTest, SundayFirstGivesTheSeventh)
{
    // 1 July 2012 was a Sunday; the rule is the same for every month.
    EXPECT_EQ(FirstSaturdayOfSeasonMonth(2012, 7), EncodeDate(2012, 7, 7));
    // 1 Sept 2012 was a Saturday: the 1st itself.
    EXPECT_EQ(FirstSaturdayOfSeasonMonth(2012, 9), EncodeDate(2012, 9, 1));
}

// With bounds on, the 2012 season runs from 1 July 2012 to 31 January 2013, and dates outside it
// move to the nearer end.
TEST_F(SeasonDateTest, PickerKeepsDatesInsideTheSeason)
{
    TFBDatePickerFrame picker;
    std::vector<double> reported;
    QObject::connect(&picker, &TFBDatePickerFrame::DateChanged, &picker,
                     [&](double d) { reported.push_back(d); });
    // Starting on 3 July makes the clamped 1 July a change, so exactly one DateChanged fires.
    picker.SetCalendarDateNoEvent(EncodeDate(2012, 7, 3));
    picker.SetPickerDate(EncodeDate(2012, 6, 20));
    EXPECT_EQ(picker.GetPickerDate(), EncodeDate(2012, 7, 1));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), EncodeDate(2012, 7, 1));

    // 1 March 2013 is past the end and moves to 31 January 2013.
    picker.SetPickerDate(EncodeDate(2013, 3, 1));
    EXPECT_EQ(picker.GetPickerDate(), EncodeDate(2013, 1, 31));

    // The same date again fires nothing; the no-event setter does no bounds check.
    reported.clear();
    picker.SetPickerDate(picker.GetPickerDate());
    EXPECT_TRUE(reported.empty());
    picker.SetCalendarDateNoEvent(EncodeDate(2011, 5, 5));
    EXPECT_EQ(picker.GetPickerDate(), EncodeDate(2011, 5, 5));
    EXPECT_TRUE(reported.empty());
}

TEST_F(SeasonDateTest, TodayIsOfferedOnlyInsideTheSeasonWhateverNoDateBoundsSays)
{
    TFBDatePickerFrame picker;
    for (bool noBounds : {false, true}) {
        Prefs->NoDateBounds = noBounds;
        // Noon on 1 October 2012, inside the season; the half day is the time of day.
        hooks->SetNow(EncodeDate(2012, 10, 1) + 0.5);
        picker.PreparePopupMenu();
        EXPECT_TRUE(test::child<QAction>(&picker, "miToday")->isEnabled()) << noBounds;
        // 1 March 2013 is after the season, so Today is disabled even when bounds are off.
        hooks->SetNow(EncodeDate(2013, 3, 1) + 0.5);
        picker.PreparePopupMenu();
        EXPECT_FALSE(test::child<QAction>(&picker, "miToday")->isEnabled()) << noBounds;
    }
    // Without bounds a date outside the season is accepted.
    picker.SetPickerDate(EncodeDate(2013, 4, 2));
    EXPECT_EQ(picker.GetPickerDate(), EncodeDate(2013, 4, 2));
}

// ---- the dialog ----

TEST_F(SeasonDateTest, AutoUpdateChangesAtOnceAndCancelRestoresTheOpeningDate)
{
    TRefDateDialog dlg;
    const TRefDateControls ui(dlg);
    int changes = 0;
    QObject::connect(&dlg, &TRefDateDialog::RefDateChanged, &dlg, [&] { ++changes; });
    // Auto update is set before EditRefDate opens the dialog.
    ui.cAuto->setChecked(true);
    dlg.EditRefDate();
    const double opening = FBS->RefDate();
    // With Auto update each step reaches the season at once: +7, then -1, for +6 in total, with
    // two RefDateChanged signals and two click sounds.
    ui.ForwardWeekButton->click();
    EXPECT_EQ(FBS->RefDate(), opening + 7);
    ui.BackDayButton->click();
    EXPECT_EQ(FBS->RefDate(), opening + 6);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(sounds(), 2);
    test::saveScreenshot(&dlg, "zlv-refdate-dialog");
    // Cancel puts back the opening date, which counts as a third change.
    ui.CancelBtn->click();
    EXPECT_EQ(FBS->RefDate(), opening);
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(SeasonDateTest, WithoutAutoUpdateOkAppliesTheShownDateOnce)
{
    TRefDateDialog dlg;
    const TRefDateControls ui(dlg);
    int changes = 0;
    QObject::connect(&dlg, &TRefDateDialog::RefDateChanged, &dlg, [&] { ++changes; });
    ui.cAuto->setChecked(false);
    dlg.EditRefDate();
    const double opening = FBS->RefDate();
    // One day plus one week ahead is +8, but only on the picker.
    ui.ForwardDayButton->click();
    ui.ForwardWeekButton->click();
    EXPECT_EQ(FBS->RefDate(), opening);
    EXPECT_EQ(changes, 0);
    // OK applies the shown date as a single change.
    ui.OKBtn->click();
    EXPECT_EQ(FBS->RefDate(), opening + 8);
    EXPECT_EQ(changes, 1);

    // Cancel without Auto update: nothing changes.
    dlg.EditRefDate();
    // Reopening takes the new date as the one to restore.
    ui.BackWeekButton->click();
    ui.CancelBtn->click();
    EXPECT_EQ(FBS->RefDate(), opening + 8);
    EXPECT_EQ(changes, 1);
}

TEST_F(SeasonDateTest, OkOnTheUnchangedDatePlaysNothingAndSendsNothing)
{
    TRefDateDialog dlg;
    const TRefDateControls ui(dlg);
    int changes = 0;
    QObject::connect(&dlg, &TRefDateDialog::RefDateChanged, &dlg, [&] { ++changes; });
    ui.cAuto->setChecked(false);
    dlg.EditRefDate();
    // Only OK was clicked and the date is unchanged, so there is no signal and no sound.
    ui.OKBtn->click();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(sounds(), 0);
}

TEST_F(SeasonDateTest, OpeningAVisibleDialogKeepsTheSavedDate)
{
    TRefDateDialog dlg;
    const TRefDateControls ui(dlg);
    ui.cAuto->setChecked(true);
    dlg.EditRefDate();
    // SaveRefDate is the date that Cancel restores.
    const double opening = dlg.SaveRefDate();
    ui.ForwardDayButton->click();
    // Calling EditRefDate again while the dialog is open keeps the first saved date, not the date
    // after the step.
    dlg.EditRefDate();
    EXPECT_EQ(dlg.SaveRefDate(), opening);
    ui.CancelBtn->click();
    EXPECT_EQ(FBS->RefDate(), opening);
}

TEST_F(SeasonDateTest, FirstAndLastGameButtonsWithoutGamesStayInTheSeason)
{
    TRefDateDialog dlg;
    const TRefDateControls ui(dlg);
    ui.cAuto->setChecked(false);
    dlg.EditRefDate();
    ui.FirstGameButton->click(); // no games: -1, clamped
    // With no games the button lands on the season's first day, 1 July 2012.
    EXPECT_EQ(ui.FBDatePickerFrame->GetPickerDate(), EncodeDate(2012, 7, 1));
    ui.CancelBtn->click();
}

// ---- the page contract ----

TEST_F(SeasonDateTest, IsNewRefDateFollowsTheCalendarDay)
{
    TEmptyPageFrame page("Test");
    // IsNewRefDate is expected true on the first activation, and afterwards only when the calendar
    // day of the reference date has changed. All four activations are counted.
    page.OnPageActivate();
    EXPECT_TRUE(page.IsNewRefDate); // first activation
    page.OnPageActivate();
    EXPECT_FALSE(page.IsNewRefDate);
    // Adding a quarter day keeps the same calendar day.
    FBS->RestoreRefDate(FBS->RefDate() + 0.25); // the time of day only
    page.OnPageActivate();
    EXPECT_FALSE(page.IsNewRefDate);
    // DateOf drops the time of day, so +1 is the next day.
    FBS->SetRefDate(kpl::DateOf(FBS->RefDate()) + 1);
    page.OnPageActivate();
    EXPECT_TRUE(page.IsNewRefDate);
    EXPECT_EQ(page.ActivateCount, 4);
}

// The dialog's section in the settings file after it was opened and closed: what it reads is
// written back as before; a value that does not parse is read as its default.
TEST_F(SeasonDateTest, TheSettingsSectionIsWrittenBackAsRead)
{
    // Absent keys are added in the order Top, Left, AutoRefDate, with defaults 100, 100 and 0.
    // Keys already present keep their place, so the second case keeps Left before Top. Other
    // sections and unknown keys such as Own are kept, and empty or unparseable values become their
    // defaults in place.
    const struct
    {
        const char* Before;
        const char* After;
    } cases[] = {
        {"", "[RefDateDialog]\n"
             "Top=100\n"
             "Left=100\n"
             "AutoRefDate=0\n"},
        {"[Other]\nKey=1\n\n[RefDateDialog]\nOwn=x\nLeft=40\nTop=30\nAutoRefDate=1\n",
         "[Other]\n"
         "Key=1\n"
         "\n"
         "[RefDateDialog]\n"
         "Own=x\n"
         "Left=40\n"
         "Top=30\n"
         "AutoRefDate=1\n"},
        {"[RefDateDialog]\nLeft=abc\nTop=\nAutoRefDate=junk\n", "[RefDateDialog]\n"
                                                                "Left=100\n"
                                                                "Top=100\n"
                                                                "AutoRefDate=0\n"},
    };
    // The lambda only creates and destroys a dialog that is never shown, so the section is read
    // and written back within the dialog's lifetime alone.
    for (const auto& c : cases)
        EXPECT_EQ(test::settingsTextAfter(hooks.folder(), c.Before, [] { TRefDateDialog dlg; }),
                  c.After)
            << c.Before;
}

} // namespace
