/*
 * Reads the machine's memory figures from /proc/meminfo, estimates how much memory the loaded
 * season's lists take, and lays both out in the System Stats dialog. TWindowsMemoryInfo fills its
 * totals in its constructor through Update, which hands the file text to ParseMemInfo, so the
 * dialog's load label reflects the moment the dialog was built. The season grid gets rows only
 * when a season is loaded, and it is sized to show every row and column without scroll bars. Below
 * it come the System group and the OK button, and the whole dialog is centred over its parent.
 */
#include "shell/dialogs/MemoryDialog.h"

#include "kpl/core/kplFormat.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Enums.h"
#include "season/Season.h"
#include "shell/views/GridView.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

namespace zlv {

TWindowsMemoryInfo::TWindowsMemoryInfo()
{
    Update();
}

void TWindowsMemoryInfo::Update()
{
    // An unreadable file leaves the text empty, so every figure parses as zero and the load as 0.
    std::ifstream in("/proc/meminfo");
    std::stringstream ss;
    ss << in.rdbuf();
    ParseMemInfo(ss.str());
}

void TWindowsMemoryInfo::ParseMemInfo(const std::string& text)
{
    std::uint64_t total = 0, avail = 0, freeMem = 0, swapTotal = 0, swapFree = 0;
    bool haveAvail = false;
    std::istringstream lines(text);
    std::string key;
    std::uint64_t value = 0;
    std::string unit;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream ls(line);
        // Lines that do not begin with a key and a number, such as a blank line, are skipped.
        if (!(ls >> key >> value))
            continue;
        ls >> unit;
        // "kB" values are kibibytes, so "MemTotal: 16 kB" gives 16384 bytes.
        const std::uint64_t bytes = unit == "kB" ? value * 1024 : value;
        if (key == "MemTotal:")
            total = bytes;
        else if (key == "MemAvailable:") {
            avail = bytes;
            haveAvail = true;
        } else if (key == "MemFree:")
            freeMem = bytes;
        else if (key == "SwapTotal:")
            swapTotal = bytes;
        else if (key == "SwapFree:")
            swapFree = bytes;
    }
    // Without a MemAvailable line, MemFree stands in for the available memory.
    if (!haveAvail)
        avail = freeMem;
    // Capping at the total keeps the unsigned subtraction total - avail below from wrapping round.
    if (avail > total)
        avail = total;
    FTotalPhys = total;
    FAvailPhys = avail;
    // The page store is physical memory plus swap, and the virtual figures repeat it.
    FTotalPage = total + swapTotal;
    FAvailPage = avail + swapFree;
    FTotalVirtual = FTotalPage;
    FAvailVirtual = FAvailPage;
    // This is an integer percent, truncated. A total of 16,000,000 kB with 4,000,000 kB available
    // gives 12,000,000 * 100 / 16,000,000 = 75. A zero total gives 0 instead of dividing by zero.
    FMemoryLoad = total ? static_cast<int>((total - avail) * 100 / total) : 0;
}

std::string FormatKB(double kb)
{
    return kpl::FormatFloat("###,###,##0.0", kb);
}

// Each row's kilobytes are the count times the size of one object, so memory the objects reach
// through pointers or string buffers is not included. For example, 130 teams of 512 bytes would
// show 65.0.
std::vector<TMemoryRow> SeasonMemoryRows(const TFBSeason& season)
{
    std::vector<TMemoryRow> rows;
    const int confs = season.ConferenceList.Count();
    const int teams = season.TeamList.Count();
    const int games = season.GameList.Count();
    // The count is turned into a double before multiplying, so large lists cannot overflow int and
    // the fraction of a kilobyte is kept.
    rows.push_back({"Conferences", confs, confs * static_cast<double>(sizeof(TConference)) / 1024});
    rows.push_back({"Teams", teams, teams * static_cast<double>(sizeof(TTeam)) / 1024});
    rows.push_back({"Games", games, games * static_cast<double>(sizeof(TGame)) / 1024});
    double pollBytes = 0;
    // A poll counts its own size plus, for each ranked list it holds, the list's size and one
    // ranked-team size per entry. The Polls row still counts polls, not lists.
    for (const auto& poll : season.PollList) {
        pollBytes += sizeof(TPoll);
        for (const auto& list : *poll)
            pollBytes +=
                sizeof(TRankedList) + list->Count() * static_cast<double>(sizeof(TRankedTeam));
    }
    rows.push_back({"Polls", season.PollList.Count(), pollBytes / 1024});
    return rows;
}

TMemoryDialog::TMemoryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("MemoryDialog");
    setWindowTitle("System Stats");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    auto* main = new QVBoxLayout(this);

    // The four rows match the four from SeasonMemoryRows; with no season loaded they stay blank.
    FGrid = new QTableWidget(4, 3, this);
    FGrid->setObjectName("FGrid");
    FGrid->setHorizontalHeaderLabels({"Item", "Count", "KB"});
    FGrid->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FGrid->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FGrid->verticalHeader()->hide();
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSelectionMode(QAbstractItemView::NoSelection);
    FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (HasSeason()) {
        const auto rows = SeasonMemoryRows(*FBS);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const auto& row = rows[static_cast<std::size_t>(r)];
            FGrid->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(row.Name)));
            auto* count =
                new QTableWidgetItem(QString::fromStdString(kpl::IntToCommaStr(row.Count)));
            count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FGrid->setItem(r, 1, count);
            auto* kb = new QTableWidgetItem(QString::fromStdString(FormatKB(row.KB)));
            kb->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FGrid->setItem(r, 2, kb);
        }
    }
    // Columns fit their text plus 12 pixels. The grid's fixed width is then the sum of the
    // columns, and its height covers the frames, the header and every row, so with both scroll
    // bars off nothing is hidden.
    FGrid->resizeColumnsToContents();
    FGrid->resizeRowsToContents();
    for (int c = 0; c < 3; ++c)
        FGrid->setColumnWidth(c, FGrid->columnWidth(c) + 12);
    const int w = TGridView::ColumnsWidth(*FGrid, false);
    int h = 2 * FGrid->frameWidth() + FGrid->horizontalHeader()->height();
    for (int r = 0; r < FGrid->rowCount(); ++r)
        h += FGrid->rowHeight(r);
    FGrid->setFixedSize(w, h);
    main->addWidget(FGrid, 0, Qt::AlignHCenter);

    auto* group = new QGroupBox("System", this);
    group->setObjectName("SystemGroup");
    auto* g = new QVBoxLayout(group);
    // primaryScreen can be null when there is no screen, and the resolution then reads 0 by 0.
    QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = BitsPerPixel; // as the GUI support object found it at start-up
    const QSize res = screen ? screen->size() : QSize(0, 0);
    ColorLabel =
        new QLabel(QString("Color Quality: %1 (%2 bits per pixel)")
                       .arg(QString::fromUtf8(ColorLevelText[ColorLevel].data(),
                                              static_cast<int>(ColorLevelText[ColorLevel].size())))
                       .arg(depth),
                   group);
    ResolutionLabel = new QLabel(
        QString("Screen resolution: %1 by %2").arg(res.width()).arg(res.height()), group);
    // The memory figures are read once here; the label is not refreshed while the dialog is open.
    TWindowsMemoryInfo info;
    MemoryLabel = new QLabel(QString("Memory load: %1%").arg(info.MemoryLoad()), group);
    ColorLabel->setObjectName("ColorLabel");
    ResolutionLabel->setObjectName("ResolutionLabel");
    MemoryLabel->setObjectName("MemoryLabel");
    g->addWidget(ColorLabel);
    g->addWidget(ResolutionLabel);
    g->addWidget(MemoryLabel);
    main->addWidget(group);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    main->addWidget(ok, 0, Qt::AlignHCenter);
    kpl::AdjustFormOnCreate(this, true);
    // Centred at the size it opens with.
    adjustSize();
    // The dialog is centred only when it has a parent.
    if (parent)
        kpl::CenterControlOverControl(this, parent);
}

void ShowMemoryDialog(QWidget* parent)
{
    // The dialog lives on the stack, so it is freed when exec returns.
    TMemoryDialog dlg(parent);
    dlg.exec();
}

} // namespace zlv
