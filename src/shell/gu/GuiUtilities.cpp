/*
 * Defines the global GU object and its services for confirmations, grids, settings, sort buttons
 * and windows. It confirms clearing scores and deleting games, selects a grid row by object, and
 * borders the tracked team's cells. It also builds column hints, fits a grid to its content, and
 * loads or saves poll check lists in the program's settings file. The remaining services enable
 * sort buttons from poll data, and show, close and probe windows. The season is read through
 * HasSeason and FBS and the preferences through Prefs. Null widgets and objects lead to an early
 * return or a default value.
 */
#include "shell/gu/GuiUtilities.h"
#include "shell/views/TeamHtml.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Game.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TeamUtils.h"
#include "season/TrackTeam.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridData.h"
#include "shell/views/GridView.h"
#include "shell/views/LevelTabs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QResizeEvent>
#include <QScreen>

#include <memory>

namespace zlv {

kpl::TGlobalObject<TGuiUtilities> GU;

// ---- Confirmations ----

bool TGuiUtilities::OkToClearGameScores() const
{
    return kpl::ConfirmDlg("Are you sure you wish to clear all game scores?",
                           "Clearing all game scores");
}

bool TGuiUtilities::OkToDeleteGame(const TGame* aGame) const
{
    if (!aGame)
        return false;
    // Games against the season's null opponent are deleted without asking. With no season, nullOpp
    // stays null and every game is confirmed.
    TTeam* nullOpp = HasSeason() ? FBS->CachedNullOpponent() : nullptr;
    if (nullOpp && (aGame->HomeTeam() == nullOpp || aGame->Visitor() == nullOpp))
        return true;
    return kpl::ConfirmDlg("Are you sure you wish to remove \"" +
                               aGame->GetGameNormalName(dtNameAndNick, true) + "\" ?",
                           "Deleting a game");
}

// ---- Grid helpers ----

int TGuiUtilities::SelectRowOfObjectInGrid(TGridView& aGrid, const void* aObject, int aCol) const
{
    int row = -1;
    TGridData& g = aGrid.Data();
    // Searches only when an object is given, the grid has rows beyond the fixed ones and a column
    // is named, starting at row 0. The viewport is repainted either way, and -1 comes back when
    // nothing matches.
    if (aObject && g.RowCount() > g.FixedRows() && aCol != -1) {
        row = g.RowWithObject(aCol, aObject, 0);
        if (row >= 0)
            aGrid.SetRow(row);
    }
    aGrid.viewport()->update();
    return row;
}

void TGuiUtilities::GridGetCellBorderForTrackedTeam(const TTeam* aTeam, TBorderPen& aPen,
                                                    int& borders) const
{
    // Only the team being tracked gets a dotted border on all sides in its first color. For any
    // other team, the pen and borders keep their values.
    if (!aTeam || !TrackTeam->IsActive() || TrackTeam->Team() != aTeam)
        return;
    borders = cbAll;
    aPen.Color = aTeam->GetColors(0);
    aPen.Style = TPenStyle::psDot;
}

std::string TGuiUtilities::GetColumnDescriptionForHint(const TGridData& aGrid, int aCol, int aRow,
                                                       const TColDefList& colDefs,
                                                       const std::string& defaultStr) const
{
    // A -1 column or row gives the default text after '|'. An out-of-range column, or one without
    // a definition, gives an empty string. Row 0 gets the bare description, and rows from 1 on get
    // it after '|'.
    if (aCol == -1 || aRow == -1)
        return "|" + defaultStr;
    if (aCol < 0 || aCol >= aGrid.ColCount())
        return std::string();
    // The column's Tag is the index of its definition in colDefs.
    const TColDef* def = colDefs.GetColDefWithIdx(aGrid.Column(aCol).Tag);
    if (!def)
        return std::string();
    return aRow <= 0 ? def->Desc() : "|" + def->Desc();
}

namespace {

bool Overflow(TGridView& g, bool horizontal)
{
    // When scroll bars are allowed, their visibility tells whether the content overflows. When
    // they are always off, the header length is compared with the viewport, so 620 pixels of
    // columns in a 600-pixel viewport overflow.
    const Qt::ScrollBarPolicy policy =
        horizontal ? g.horizontalScrollBarPolicy() : g.verticalScrollBarPolicy();
    if (policy != Qt::ScrollBarAlwaysOff)
        return horizontal ? kpl::HScrollBarIsVisible(&g) : kpl::VScrollBarIsVisible(&g);
    const int used = horizontal ? g.horizontalHeader()->length() : g.verticalHeader()->length();
    const int room = horizontal ? g.viewport()->width() : g.viewport()->height();
    return used > room;
}

void FitAxis(TGridView& g, bool horizontal)
{
    const int size = horizontal ? kpl::GetOptimalStringGridWidth(&g, false)
                                : kpl::GetOptimalStringGridHeight(&g, false);
    auto setSize = [&](int v) {
        if (horizontal)
            g.resize(v, g.height());
        else
            g.resize(g.width(), v);
        g.updateGeometry();
        // Let the scroll bars follow the new size.
        QResizeEvent ev(g.size(), g.size());
        // sendEvent delivers the event at once, so the next Overflow check sees the new size.
        QCoreApplication::sendEvent(&g, &ev);
    };
    // Starts at the optimal size and shrinks 4 pixels at a time, at most 10 steps, while nothing
    // overflows, then grows 1 pixel at a time, at most 20 steps, until nothing overflows. Example:
    // if 300 is optimal and sizes down to 290 fit, the steps are 300, 296, 292 and 288, which
    // overflows, then 289 and 290, which fits.
    int v = size;
    setSize(v);
    for (int i = 0; i < 10 && !Overflow(g, horizontal); ++i)
        setSize(v -= 4);
    for (int i = 0; i < 20 && Overflow(g, horizontal); ++i)
        setSize(v += 1);
}

} // namespace

void TGuiUtilities::SetToOptimalWidth(TGridView& aGrid) const
{
    FitAxis(aGrid, true);
}

void TGuiUtilities::SetToOptimalHeight(TGridView& aGrid) const
{
    FitAxis(aGrid, false);
}

// ---- Poll-type check lists ----

void TGuiUtilities::DoPollSettings(const std::string& aName, QListWidget* aCheckList,
                                   bool saveEm) const
{
    if (!aCheckList)
        return;
    auto ini = kpl::GetAppIniFile();
    for (int i = 0; i < aCheckList->count(); ++i) {
        QListWidgetItem* item = aCheckList->item(i);
        // Items carry their TPollType in Qt::UserRole. Types outside PollTypesText are skipped,
        // and each kept type's text is the key under the section aName.
        const int type = item->data(Qt::UserRole).toInt();
        if (type < 0 || type >= static_cast<int>(PollTypesText.size()))
            continue;
        const std::string key(PollTypesText[static_cast<std::size_t>(type)]);
        // On load, a key missing from the file counts as checked.
        if (saveEm)
            ini->WriteBool(aName, key, item->checkState() == Qt::Checked);
        else
            item->setCheckState(ini->ReadBool(aName, key, true) ? Qt::Checked : Qt::Unchecked);
    }
}

// ---- HTML snippets ----

std::string TGuiUtilities::HtmlTeamColorsShaded(const TTeam* aTeam, TNameDisplayType dType) const
{
    return zlv::HtmlTeamColorsShaded(aTeam, dType);
}

// ---- Levels ----

int TGuiUtilities::LevelTabIndex(const QTabBar* aTabControl)
{
    return zlv::LevelTabIndex(aTabControl);
}

// ---- Sort buttons ----

bool TGuiUtilities::CheckForPoll(int aTeamSort, QAbstractButton* aSortButton,
                                 QAbstractButton* defaultButton, int& currentTeamSort) const
{
    // A poll counts only if the season exists, has a poll of that type, and that poll is not
    // empty.
    auto hasData = [](TPollType t) {
        const TPoll* poll = HasSeason() ? FBS->GetPollByType(t) : nullptr;
        return poll && !poll->PollIsEmpty();
    };
    bool result = false;
    switch (aTeamSort) {
    // The voter-poll sort is possible when any poll type in PollsUsing has data.
    case tsVoterPoll:
        if (HasSeason())
            for (TPollType t : FBS->PollsUsing)
                if (hasData(t))
                    result = true;
        break;
    case tsBCSRank:
        // The letter is set even without data, so a disabled button still shows it. The tooltip
        // and Tag are set only when the poll has data.
        if (aSortButton)
            aSortButton->setText("B");
        result = hasData(ptBCS);
        if (result && aSortButton) {
            aSortButton->setToolTip("Sort teams by BCS ranking");
            aSortButton->setProperty("Tag", 6);
        }
        break;
    case tsCFPRank:
        if (aSortButton)
            aSortButton->setText("C");
        result = hasData(ptCFP);
        if (result && aSortButton) {
            aSortButton->setToolTip("Sort teams by CFP ranking");
            aSortButton->setProperty("Tag", 7);
        }
        break;
    case tsZLVRank:
        result = hasData(ptZLV);
        break;
    default:
        break;
    }
    if (aSortButton)
        aSortButton->setEnabled(result);
    // If the current sort depends on a poll without data, it falls back to sorting by name, and
    // the default button is checked and shown released.
    if (!result && currentTeamSort == aTeamSort) {
        if (defaultButton) {
            defaultButton->setChecked(true);
            defaultButton->setDown(false);
        }
        currentTeamSort = tsName;
    }
    return result;
}

// ---- Windows ----

void TGuiUtilities::ShowForm(QWidget* aForm) const
{
    if (!aForm)
        return;
    // When animation is on and AnimateOpenWindow returns true, that call has shown the window.
    // Otherwise the window is repainted and shown plainly.
    if (Prefs->UseAnimation && kpl::AnimateOpenWindow(aForm))
        return;
    aForm->update();
    aForm->show();
}

void TGuiUtilities::CloseForm(QWidget* aForm) const
{
    if (!aForm)
        return;
    // A maximized window returns to normal size before any closing animation.
    if (aForm->isMaximized())
        aForm->showNormal();
    if (Prefs->UseAnimation)
        kpl::AnimateCloseWindow(aForm);
}

void TGuiUtilities::DetermineColorDepth(QWidget* aForm) const
{
    // Without a form or a screen, 24 bits per pixel is assumed.
    QScreen* screen = aForm && aForm->screen() ? aForm->screen() : nullptr;
    BitsPerPixel = screen ? screen->depth() : 24;
    // Below 16 bits is low, 16 to 23 is medium, and 24 or more is high. For example, 16 gives
    // clMedium.
    ColorLevel = BitsPerPixel < 16 ? clLow : (BitsPerPixel < 24 ? clMedium : clHigh);
}

} // namespace zlv
