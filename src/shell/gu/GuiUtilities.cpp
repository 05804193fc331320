#include "shell/gu/GuiUtilities.h"
#include "shell/gu/OptImagesModel.h"
#include "shell/views/TeamHtmlModel.h"

#include "kpl/core/kplDate.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplLib.h"
#include "kpl/core/kplVCLUtils.h"
#include "kpl/ui/kplPreviewReportDlgForm.h"
#include "kpl/ui/kplVCLUtils.h"
#include "season/Conference.h"
#include "season/Game.h"
#include "season/Levels.h"
#include "season/MiscUtils.h"
#include "season/Poll.h"
#include "season/Preferences.h"
#include "season/Season.h"
#include "season/TeamUtils.h"
#include "season/TrackTeam.h"
#include "season/WinLose.h"
#include "shell/views/ColDef.h"
#include "shell/views/GridExport.h"
#include "shell/views/GridView.h"
#include "shell/views/RecordCellModel.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>

#include <cmath>
#include <filesystem>
#include <memory>

namespace zlv {

std::unique_ptr<TGuiUtilities> GU = std::make_unique<TGuiUtilities>();

// ---- Information status bar ----

std::vector<std::string> TGuiUtilities::TeamPanels(const TTeam* aTeam)
{
    std::vector<std::string> p;
    if (!aTeam)
        return p;
    p.push_back(kpl::Trim(aTeam->NameAndNickName()));
    if (!kpl::Trim(aTeam->City()).empty())
        p.push_back(kpl::Trim(aTeam->City()));
    const std::string conf = aTeam->Conference() ? aTeam->Conference()->Name() : std::string();
    const std::string level = aTeam->GetLevel() ? aTeam->GetLevel()->Name() : std::string();
    p.push_back(kpl::Trim(conf + " - " + level));
    return p;
}

std::vector<std::string> TGuiUtilities::ConferencePanels(const TConference* aConference)
{
    std::vector<std::string> p;
    if (!aConference)
        return p;
    p.push_back(kpl::Trim(aConference->NameAndLongGame()));
    p.push_back(kpl::Trim(aConference->Level() ? aConference->Level()->Name() : std::string()));
    return p;
}

std::vector<std::string> TGuiUtilities::GamePanels(const TGame* aGame)
{
    std::vector<std::string> p;
    if (!aGame)
        return p;
    p.push_back(kpl::Trim(kpl::FormatDateTime("mmm d", aGame->GameDate())));
    std::string s;
    if (!aGame->Title().empty())
        s = aGame->Title() + ": ";
    s += aGame->GameResults(aGame->HomeTeam(), true, true);
    if (!aGame->Notes().empty())
        s += " (" + aGame->Notes() + ")";
    p.push_back(kpl::Trim(s));
    return p;
}

void TGuiUtilities::SetPanels(const std::vector<std::string>& panels)
{
    if (!FInfoStatusBar)
        return;
    ClearInfoStatusBar();
    for (const auto& text : panels) {
        auto* label = new QLabel(FInfoStatusBar);
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromStdString(text));
        FInfoStatusBar->addWidget(label);
    }
    kpl::AutoSizeStatusBar(FInfoStatusBar, 2);
}

void TGuiUtilities::TeamClicked(const TTeam* aTeam)
{
    SetPanels(TeamPanels(aTeam));
}

void TGuiUtilities::ConferenceClicked(const TConference* aConference)
{
    SetPanels(ConferencePanels(aConference));
}

void TGuiUtilities::GameClicked(const TGame* aGame)
{
    SetPanels(GamePanels(aGame));
}

void TGuiUtilities::ClearInfoStatusBar()
{
    if (!FInfoStatusBar)
        return;
    for (auto* label : FInfoStatusBar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        std::unique_ptr<QLabel> owned(label);
        FInfoStatusBar->removeWidget(label);
    }
}

// ---- Confirmations ----

bool TGuiUtilities::OkToClearGameScores() const
{
    return kpl::MessageBoxDlg(
               "Are you sure you wish to clear all game scores?", "Clearing all game scores",
               kpl::MB_YESNO | kpl::MB_ICONWARNING | kpl::MB_DEFBUTTON2) == kpl::IDYES;
}

bool TGuiUtilities::OkToDeleteGame(const TGame* aGame) const
{
    if (!aGame)
        return false;
    TTeam* nullOpp = FBS ? FBS->CachedNullOpponent() : nullptr;
    if (nullOpp && (aGame->HomeTeam() == nullOpp || aGame->Visitor() == nullOpp))
        return true;
    return kpl::MessageBoxDlg("Are you sure you wish to remove \"" +
                                  aGame->GetGameNormalName(dtNameAndNick, true) + "\" ?",
                              "Deleting a game",
                              kpl::MB_YESNO | kpl::MB_ICONWARNING | kpl::MB_DEFBUTTON2) ==
           kpl::IDYES;
}

// ---- Grid helpers ----

int TGuiUtilities::SelectRowOfObjectInGrid(TGridView& aGrid, const void* aObject, int aCol) const
{
    int row = -1;
    TGridData& g = aGrid.Data();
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
    if (!aTeam || !TrackTeam || !TrackTeam->IsActive() || TrackTeam->Team() != aTeam)
        return;
    borders = cbAll;
    aPen.Color = aTeam->GetColors(0);
    aPen.Style = TPenStyle::psDot;
}

std::string TGuiUtilities::GetColumnDescriptionForHint(const TGridData& aGrid, int aCol, int aRow,
                                                       const TColDefList& colDefs,
                                                       const std::string& defaultStr) const
{
    if (aCol == -1 || aRow == -1)
        return "|" + defaultStr;
    if (aCol < 0 || aCol >= aGrid.ColCount())
        return std::string();
    const TColDef* def = colDefs.GetColDefWithIdx(aGrid.Column(aCol).Tag);
    if (!def)
        return std::string();
    return aRow <= 0 ? def->Desc() : "|" + def->Desc();
}

void TGuiUtilities::FillWLCell(TGridData& aGrid, int aCol, int aRow, const TWinLossRecord* aWL,
                               bool doStyles, bool doPerc) const
{
    zlv::FillWLCell(aGrid, aCol, aRow, aWL, doStyles, doPerc);
}

void TGuiUtilities::FillWWLCell(TGridData& aGrid, int aCol, int aRow,
                                const TWeightedWinLossRecord* aWWL, bool doStyles,
                                bool doPerc) const
{
    zlv::FillWWLCell(aGrid, aCol, aRow, aWWL, doStyles, doPerc);
}

void TGuiUtilities::FillFBSWeightCell(TGridData& aGrid, int aCol, int aRow, int iaWgt,
                                      bool doStyles) const
{
    zlv::FillFBSWeightCell(aGrid, aCol, aRow, iaWgt, doStyles);
}

namespace {

bool Overflow(TGridView& g, bool horizontal)
{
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
        QCoreApplication::sendEvent(&g, &ev);
    };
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

// ---- Grid reports ----

void TGuiUtilities::DoGridReport(const TGridData& aGrid, const TColDefList* aColDefList,
                                 const std::string& subject, const TReportLinesCallback& callBack,
                                 bool preview)
{
    const TReportType type = Prefs ? Prefs->ReportType : rtText;
    switch (type) {
    case rtText:
        if (aColDefList) {
            GridToText(aGrid, *aColDefList, FReportStringList);
        } else {
            TColDefList none;
            GridToText(aGrid, none, FReportStringList);
        }
        break;
    case rtCSV:
        GridToCSV(aGrid, FReportStringList);
        break;
    case rtHTML: {
        FReportStringList.clear();
        const std::string html = GridToHTML(aGrid);
        std::size_t start = 0;
        for (std::size_t nl; (nl = html.find('\n', start)) != std::string::npos; start = nl + 1)
            FReportStringList.push_back(html.substr(start, nl - start));
        if (start < html.size())
            FReportStringList.push_back(html.substr(start));
        break;
    }
    default:
        break; // XML is never offered; the last report stays
    }
    if (callBack)
        callBack(FReportStringList);
    if (!preview)
        return;
    const std::string ext(ReportExts[static_cast<std::size_t>(type) % ReportExts.size()]);
    kpl::PreviewAReport(
        subject, subject, ext, [this](const std::string& f) { ReportWasSaved(f); },
        Prefs ? Prefs->DefaultSaveToDir : std::string(),
        [this](QTextEdit* edit) { GridTextReport(edit); });
}

void TGuiUtilities::GridTextReport(QTextEdit* richEdit) const
{
    if (!richEdit)
        return;
    QFont f("Courier New");
    f.setPointSize(kpl::GetScaledFontSize(10));
    f.setBold(true);
    richEdit->setFont(f);
    richEdit->setLineWrapMode(QTextEdit::NoWrap);
    richEdit->setReadOnly(true);
    richEdit->setFocusPolicy(Qt::ClickFocus);
    QString text;
    for (std::size_t i = 0; i < FReportStringList.size(); ++i) {
        if (i)
            text += '\n';
        text += QString::fromStdString(FReportStringList[i]);
    }
    richEdit->setPlainText(text);
}

void TGuiUtilities::ReportWasSaved(const std::string& fileName) const
{
    if (Prefs)
        Prefs->DefaultSaveToDir = kpl::IncludeTrailingPathDelimiter(kpl::ExtractFilePath(fileName));
}

// ---- Report-type menus ----

namespace {

void AddReportTypeItems(QMenu* menu, int number)
{
    if (number == 0)
        number = 3;
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (int i = 0; i <= number && i < static_cast<int>(ReportTypeText.size()); ++i) {
        const QString caption =
            QString::fromUtf8(ReportTypeText[static_cast<std::size_t>(i)].data(),
                              static_cast<int>(ReportTypeText[static_cast<std::size_t>(i)].size()));
        QAction* a = menu->addAction(caption);
        a->setObjectName("rt" + caption);
        a->setData(i);
        a->setCheckable(true);
        a->setEnabled(true);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, menu, [i] {
            if (Prefs)
                Prefs->ReportType = static_cast<TReportType>(i);
        });
    }
    // Checks the item of the current preference whenever the menu opens.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        const int current = Prefs ? static_cast<int>(Prefs->ReportType) : 0;
        for (QAction* a : menu->actions())
            if (a->isCheckable())
                a->setChecked(a->data().toInt() == current);
    });
}

} // namespace

void TGuiUtilities::CreateReportTypeSubmenu(QMenu* aMenuItem, int number) const
{
    if (aMenuItem)
        AddReportTypeItems(aMenuItem, number);
}

void TGuiUtilities::CreateReportTypeMenu(QMenu* aPopupMenu, int number) const
{
    if (aPopupMenu)
        AddReportTypeItems(aPopupMenu, number);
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
        const int type = item->data(Qt::UserRole).toInt();
        if (type < 0 || type >= static_cast<int>(PollTypesText.size()))
            continue;
        const std::string key(PollTypesText[static_cast<std::size_t>(type)]);
        if (saveEm)
            ini->WriteBool(aName, key, item->checkState() == Qt::Checked);
        else
            item->setCheckState(ini->ReadBool(aName, key, true) ? Qt::Checked : Qt::Unchecked);
    }
}

// ---- Pictures ----

bool TGuiUtilities::LoadPicture(QImage& aImage, const std::string& aFileName, std::string* error)
{
    std::string bytes;
    if (aFileName.empty() ||
        !kpl::ReadFileChecked(aFileName, kpl::MaxPictureFileBytes, bytes, error))
        return false;
    QImage img;
    if (!img.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                          static_cast<int>(bytes.size()))) {
        if (error)
            *error = "\"" + kpl::ElideMiddle(aFileName) + "\" is not a picture";
        return false;
    }
    aImage = std::move(img);
    return true;
}

bool TGuiUtilities::LoadGifImage(QImage& aBitmap, const std::string& aFileName)
{
    if (aFileName.empty() || !kpl::FileExists(aFileName))
        return false;
    QImage img;
    if (!LoadPicture(img, aFileName))
        return false;
    aBitmap = img.convertToFormat(QImage::Format_RGB32);
    return !aBitmap.isNull();
}

bool TGuiUtilities::LoadGifImage(QLabel* aImage, const std::string& aFileName,
                                 QLineEdit* aEdit) const
{
    if (aEdit)
        aEdit->setText(QString::fromStdString(aFileName));
    QImage img;
    if (LoadGifImage(img, aFileName)) {
        if (aImage) {
            aImage->setPixmap(QPixmap::fromImage(img));
            aImage->show();
        }
        return true;
    }
    if (aImage)
        aImage->hide();
    if (aEdit) {
        if (kpl::ExtractFileName(aFileName).empty())
            aEdit->setText("No graphic assigned");
        else if (kpl::FileExists(aFileName))
            aEdit->setText(QString::fromStdString("Error loading: " + aFileName));
        else
            aEdit->setText(QString::fromStdString("Could not find: " + aFileName));
    }
    return false;
}

void TGuiUtilities::SquareBitmap(QImage& aBitmap)
{
    if (aBitmap.isNull() || aBitmap.width() == aBitmap.height())
        return;
    const int w = aBitmap.width();
    const int h = aBitmap.height();
    const int side = std::max(w, h);
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(aBitmap.pixel(0, h - 1));
    const int offset = std::abs(w - h) / 2;
    QPainter p(&square);
    p.drawImage(w < h ? QPoint(offset, 0) : QPoint(0, offset), aBitmap);
    p.end();
    aBitmap = square;
}

namespace {

double Lanczos3(double x)
{
    x = std::fabs(x);
    if (x < 1e-8)
        return 1.0;
    if (x >= 3.0)
        return 0.0;
    const double pix = M_PI * x;
    return 3.0 * std::sin(pix) * std::sin(pix / 3.0) / (pix * pix);
}

// One axis of the separable filter: rows of src (RGB doubles) into dst length.
void ResampleLine(const std::vector<double>& src, int srcLen, std::vector<double>& dst, int dstLen,
                  int stride)
{
    const double scale = static_cast<double>(dstLen) / srcLen;
    const double support = scale < 1.0 ? 3.0 / scale : 3.0;
    const double fscale = scale < 1.0 ? scale : 1.0;
    for (int i = 0; i < dstLen; ++i) {
        const double center = (i + 0.5) / scale;
        const int left = std::max(0, static_cast<int>(std::floor(center - support)));
        const int right = std::min(srcLen - 1, static_cast<int>(std::ceil(center + support)));
        double sum[3] = {0, 0, 0};
        double wsum = 0;
        for (int j = left; j <= right; ++j) {
            const double w = Lanczos3((j + 0.5 - center) * fscale);
            if (w == 0.0)
                continue;
            for (int k = 0; k < 3; ++k)
                sum[k] += w * src[static_cast<std::size_t>(j * stride + k)];
            wsum += w;
        }
        for (int k = 0; k < 3; ++k)
            dst[static_cast<std::size_t>(i * stride + k)] = wsum != 0.0 ? sum[k] / wsum : 0.0;
    }
}

} // namespace

QImage TGuiUtilities::ResampleLanczos3(const QImage& source, int width, int height)
{
    if (source.isNull() || width <= 0 || height <= 0)
        return {};
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const int sw = src.width();
    const int sh = src.height();
    // Horizontal pass.
    std::vector<double> tmp(static_cast<std::size_t>(width * sh * 3));
    std::vector<double> line(static_cast<std::size_t>(sw * 3));
    std::vector<double> out(static_cast<std::size_t>(width * 3));
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            const QRgb p = src.pixel(x, y);
            line[static_cast<std::size_t>(x * 3)] = qRed(p);
            line[static_cast<std::size_t>(x * 3 + 1)] = qGreen(p);
            line[static_cast<std::size_t>(x * 3 + 2)] = qBlue(p);
        }
        ResampleLine(line, sw, out, width, 3);
        std::copy(out.begin(), out.end(), tmp.begin() + static_cast<long>(y * width * 3));
    }
    // Vertical pass.
    QImage dst(width, height, QImage::Format_RGB32);
    std::vector<double> col(static_cast<std::size_t>(sh * 3));
    std::vector<double> colOut(static_cast<std::size_t>(height * 3));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < sh; ++y)
            for (int k = 0; k < 3; ++k)
                col[static_cast<std::size_t>(y * 3 + k)] =
                    tmp[static_cast<std::size_t>((y * width + x) * 3 + k)];
        ResampleLine(col, sh, colOut, height, 3);
        for (int y = 0; y < height; ++y) {
            auto c = [&](int k) {
                return std::clamp(
                    static_cast<int>(std::lround(colOut[static_cast<std::size_t>(y * 3 + k)])), 0,
                    255);
            };
            dst.setPixel(x, y, qRgb(c(0), c(1), c(2)));
        }
    }
    return dst;
}

bool TGuiUtilities::LoadThisImage(QImage& aBitmap, int aSize, const std::string& fileName,
                                  bool resize) const
{
    try {
        if (!Prefs || !Prefs->UseImages || !kpl::FileExists(fileName))
            return false;
        const std::string cacheDir = kpl::ExtractFilePath(fileName) + "Opt/";
        std::error_code ec;
        std::filesystem::create_directories(cacheDir, ec);
        const std::string cacheFile =
            cacheDir + kpl::ExtractFileNameNoExt(fileName) + std::to_string(aSize) + ".bmp";
        // A bitmap older than its GIF (the logo was replaced) or of another size is not used.
        if (OptBitmapUsable(fileName, cacheFile)) {
            QImage cached;
            if (LoadPicture(cached, cacheFile) &&
                (!resize || cached.size() == QSize(aSize, aSize))) {
                aBitmap = cached.convertToFormat(QImage::Format_RGB32);
                return true;
            }
        }
        QImage loaded;
        if (!LoadGifImage(loaded, fileName))
            return false;
        if (resize) {
            SquareBitmap(loaded);
            aBitmap = ResampleLanczos3(loaded, aSize, aSize);
        } else {
            aBitmap = loaded;
        }
        return true;
    } catch (...) {
        return false;
    }
}

// ---- HTML snippets ----

std::string TGuiUtilities::HtmlColor(kpl::TColor aColor)
{
    return ColorToHtmlHex(aColor);
}

std::string TGuiUtilities::HtmlTeamColorsShaded(const TTeam* aTeam, TNameDisplayType dType) const
{
    if (!aTeam)
        return std::string();
    return "<SHAD><FONT color=\"" + HtmlColor(aTeam->GetColors(0)) + "\">" +
           MU.TextToHTML(aTeam->DisplayName(dType)) + "</FONT></SHAD>";
}

std::string TGuiUtilities::HtmlTeamNameColored(const TTeam* aTeam, TNameDisplayType dType) const
{
    if (!aTeam)
        return std::string();
    return "<B><FONT face=\"Trebuchet MS\" color=\"" + HtmlColor(aTeam->GetColors(0)) + "\">" +
           MU.TextToHTML(aTeam->DisplayName(dType)) + "</FONT></B>";
}

std::string TGuiUtilities::HtmlTeamNameColored(const TTeam* aTeam, int size, TNameDisplayType dType)
{
    return zlv::HtmlTeamNameColored(aTeam, size, dType);
}

// ---- Games ----

std::string TGame::HtmlTeamVsTeam(const TTeam* team) const
{
    auto name = [](const TTeam* t) { return TGuiUtilities::HtmlTeamNameColored(t, 10, dtName); };
    if (!team)
        return name(Visitor()) + (IsNeutralSite() ? " vs " : " at ") + name(HomeTeam());
    const TTeam* opponent = MyOpponent(team);
    std::string prefix;
    if (opponent && !opponent->IsNull()) {
        if (IsNeutralSite())
            prefix = "vs ";
        else if (!IsHomeTeam(team))
            prefix = "at ";
    }
    return prefix + name(opponent);
}

// ---- Levels ----

namespace {

void AddLevelTabs(QTabBar* tabs, TLevel* level)
{
    if (!level)
        return;
    for (int i = 0; i < level->SubLevels().Count(); ++i)
        AddLevelTabs(tabs, level->SubLevels().GetLevel(i));
    if (level->IsLevel() || level->CreateTab()) {
        const int t = tabs->addTab(kpl::LiteralCaption(level->TabLabel()));
        tabs->setTabData(t, QVariant::fromValue(reinterpret_cast<quintptr>(level)));
    }
}

} // namespace

namespace {

constexpr const char* NoLevelTabMark = "zlvNoLevelTab";
constexpr const char* NoLevelTabHooked = "zlvNoLevelTabHooked";

} // namespace

void TGuiUtilities::InitializeConferenceTabControl(QTabBar* aTabControl) const
{
    if (!aTabControl)
        return;
    {
        const QSignalBlocker block(aTabControl);
        while (aTabControl->count() > 0)
            aTabControl->removeTab(0);
        if (FBS && FBS->LC)
            AddLevelTabs(aTabControl, FBS->LC->Root());
        aTabControl->setCurrentIndex(-1); // ignored by QTabBar once it has tabs
    }
    aTabControl->setProperty(NoLevelTabMark, true);
    if (!aTabControl->property(NoLevelTabHooked).toBool()) {
        aTabControl->setProperty(NoLevelTabHooked, true);
        auto clear = [aTabControl](int) { aTabControl->setProperty(NoLevelTabMark, false); };
        QObject::connect(aTabControl, &QTabBar::currentChanged, aTabControl, clear);
        QObject::connect(aTabControl, &QTabBar::tabBarClicked, aTabControl, clear);
    }
}

int TGuiUtilities::LevelTabIndex(const QTabBar* aTabControl)
{
    if (!aTabControl || aTabControl->property(NoLevelTabMark).toBool())
        return -1;
    return aTabControl->currentIndex();
}

// ---- Sort buttons ----

bool TGuiUtilities::CheckForPoll(int aTeamSort, QAbstractButton* aSortButton,
                                 QAbstractButton* defaultButton, int& currentTeamSort) const
{
    auto hasData = [](TPollType t) {
        const TPoll* poll = FBS ? FBS->GetPollByType(t) : nullptr;
        return poll && !poll->PollIsEmpty();
    };
    bool result = false;
    switch (aTeamSort) {
    case tsVoterPoll:
        if (FBS)
            for (TPollType t : FBS->PollsUsing)
                if (hasData(t))
                    result = true;
        break;
    case tsBCSRank:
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
    if (Prefs && Prefs->UseAnimation && kpl::AnimateOpenWindow(aForm))
        return;
    aForm->update();
    aForm->show();
}

void TGuiUtilities::CloseForm(QWidget* aForm) const
{
    if (!aForm)
        return;
    if (aForm->isMaximized())
        aForm->showNormal();
    if (Prefs && Prefs->UseAnimation)
        kpl::AnimateCloseWindow(aForm);
}

void TGuiUtilities::DetermineColorDepth(QWidget* aForm) const
{
    QScreen* screen = aForm && aForm->screen() ? aForm->screen() : nullptr;
    BitsPerPixel = screen ? screen->depth() : 24;
    ColorLevel = BitsPerPixel < 16 ? clLow : (BitsPerPixel < 24 ? clMedium : clHigh);
}

} // namespace zlv
