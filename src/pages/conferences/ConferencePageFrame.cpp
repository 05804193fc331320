#include "pages/conferences/ConferencePageFrame.h"

#include "kpl/core/kplVCLUtils.h"
#include "kpl/ui/Shader.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplVCLUtils.h"
#include "pages/conferences/BowlEligibilityFrame.h"
#include "pages/conferences/ConfVsConfFrame.h"
#include "pages/conferences/ConferenceGridFrame.h"
#include "pages/conferences/EditConferenceDialog.h"
#include "season/Conference.h"
#include "season/Levels.h"
#include "season/MiscUtils.h"
#include "season/Season.h"
#include "season/Team.h"
#include "season/TrackTeam.h"
#include "shell/GuiUtilities.h"
#include "shell/MiniHtml.h"
#include "shell/ZlvDM.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace zlv {

namespace {

constexpr const char* Section = "ZLVMainForm";
constexpr kpl::TColor Cream = 0xF0FBFF;

struct TButtonDef
{
    const char* Caption;
    const char* Name;
    const char* Hint;
};
constexpr TButtonDef SortButtonDefs[SortButtonCount] = {
    {"N", "tsNameBtn", "Sort teams by name"},
    {"R", "tsRecordBtn", "Sort teams by record"},
    {"C", "tsConfBtn", "Sort teams by conference record"},
    {"H", "tsHotStreakBtn", "Sort teams by hot streak"},
    {"S", "tsSOSBtn", "Sort teams by strength of schedule"},
    {"P", "tsVoterPollBtn", "Sort teams by voter poll ranking"},
    {"B", "tsBCSRankBtn", "Sort teams by BCS ranking"},
    {"F", "tsZLVRankBtn", "Sort teams by ZLV ranking"},
};
constexpr TButtonDef ViewButtonDefs[3] = {
    {"Teams", "ConferenceButton", "Conference|Conference grid"},
    {"Conf vs Conf", "ConfVsConfButton", "Conference vs Conference"},
    {"Bowl Eligible", "BEButton", "Bowl Eligibile teams"},
};

void SetHint(QWidget* w, const std::string& hint)
{
    const auto bar = hint.find('|');
    w->setToolTip(QString::fromStdString(hint.substr(0, bar)));
    w->setStatusTip(QString::fromStdString(bar == std::string::npos ? hint : hint.substr(bar + 1)));
}

QToolButton* FlatButton(QWidget* parent, const QString& text, const char* name, bool checkable)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setCheckable(checkable);
    return b;
}

struct TBusyCursor
{
    TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TConferencePageFrame::TConferencePageFrame(QWidget* parent) : TAbstractPage(parent)
{
    setObjectName("TConferencePageFrame");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    auto* left = new QWidget(this);
    left->setObjectName("LeftPanel");
    left->setFixedWidth(230);
    auto* right = new QWidget(this);
    right->setObjectName("RightPanel");
    right->setAutoFillBackground(true);
    QPalette p = right->palette();
    p.setColor(QPalette::Window, kpl::ToQColor(Cream));
    right->setPalette(p);
    layout->addWidget(left);
    layout->addWidget(right, 1);
    BuildLeft(left);
    BuildRight(right);
    BuildMenus();
}

TConferencePageFrame::~TConferencePageFrame()
{
    if (TrackTeam && TrackTeam->HasViewListener())
        TrackTeam->SetOnTrackTeamChange(nullptr);
}

void TConferencePageFrame::BuildLeft(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    ConferenceTabControl = new QTabBar(host);
    ConferenceTabControl->setObjectName("ConferenceTabControl");
    ConferenceTabControl->setDrawBase(false);
    ConferenceTabControl->setExpanding(false);
    ConferenceTabControl->setUsesScrollButtons(true);
    ConferenceTabControl->setMinimumHeight(ConferenceTabControl->fontMetrics().height() + 12);
    v->addWidget(ConferenceTabControl);

    ConferenceListBox = new kpl::TkplListBox(host);
    ConferenceListBox->setObjectName("ConferenceListBox");
    QPalette p = ConferenceListBox->palette();
    p.setColor(QPalette::Base, kpl::ToQColor(0xEEEEEE));
    ConferenceListBox->setPalette(p);
    QFont f("Trebuchet MS");
    f.setPixelSize(15);
    f.setBold(true);
    ConferenceListBox->setFont(f);
    ConferenceListBox->setUniformItemSizes(true);
    ConferenceListBox->setProperty("ItemHeight", 19);
    ConferenceListBox->SetRightClickSelects(true);
    ConferenceListBox->setContextMenuPolicy(Qt::CustomContextMenu);
    SetHint(ConferenceListBox, "Select a conference to display its standings|Conference List");
    ConferenceListBox->viewport()->setAcceptDrops(true);
    ConferenceListBox->viewport()->installEventFilter(this);
    ConferenceListBox->installEventFilter(this);
    v->addWidget(ConferenceListBox, 1);

    auto* sortPanel = new QWidget(host);
    sortPanel->setObjectName("TeamSortButtonPanel");
    auto* h = new QHBoxLayout(sortPanel);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    auto* group = new QButtonGroup(sortPanel);
    group->setExclusive(true);
    for (int i = 0; i < SortButtonCount; ++i) {
        QToolButton* b =
            FlatButton(sortPanel, SortButtonDefs[i].Caption, SortButtonDefs[i].Name, true);
        SetHint(b, SortButtonDefs[i].Hint);
        b->setFixedSize(24, 22);
        group->addButton(b, i);
        h->addWidget(b);
        SortButtons[static_cast<std::size_t>(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { SortButtonClicked(i); });
    }
    h->addStretch(1);
    v->addWidget(sortPanel);

    ConferenceListBox->OnClick = [this](kpl::TkplListBox*) { ProcessSelectedConference(); };
    connect(ConferenceListBox, &QListWidget::itemDoubleClicked, this,
            [this] { EditConferenceCommand(); });
    connect(ConferenceListBox, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                ConferencePopupMenu->popup(ConferenceListBox->mapToGlobal(pos));
            });
    connect(ConferenceTabControl, &QTabBar::currentChanged, this, [this] {
        if (!FSelectingTab)
            TabChanged();
    });
    connect(ConferenceTabControl, &QTabBar::tabBarClicked, this, [this](int index) {
        if (FSelectingTab || index != ConferenceTabControl->currentIndex() || !GU ||
            GU->LevelTabIndex(ConferenceTabControl) >= 0)
            return;
        QMetaObject::invokeMethod(
            this, [this] { TabChanged(); }, Qt::QueuedConnection);
    });
    if (GU)
        GU->AttachListBox(ConferenceListBox);
}

void TConferencePageFrame::BuildRight(QWidget* host)
{
    auto* v = new QVBoxLayout(host);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* bar = new QWidget(host);
    bar->setObjectName("TopBar");
    auto* bh = new QHBoxLayout(bar);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->setSpacing(2);
    auto* group = new QButtonGroup(bar);
    group->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        QToolButton* b = FlatButton(bar, ViewButtonDefs[i].Caption, ViewButtonDefs[i].Name, true);
        SetHint(b, ViewButtonDefs[i].Hint);
        b->setMinimumWidth(80);
        group->addButton(b, i);
        bh->addWidget(b);
        ViewButtons[static_cast<std::size_t>(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] { ViewButtonClicked(i); });
    }
    bh->addSpacing(20);
    IconPageControl = new QStackedWidget(bar);
    IconPageControl->setObjectName("IconPageControl");
    auto* teamIcons = new QWidget(IconPageControl);
    teamIcons->setObjectName("tsTeamsIcons");
    auto* th = new QHBoxLayout(teamIcons);
    th->setContentsMargins(0, 0, 0, 0);
    DefColsButton = FlatButton(teamIcons, "Columns", "DefColsButton", false);
    SetHint(DefColsButton, "Configure columns");
    ReportButton = FlatButton(teamIcons, "Report", "ReportButton", false);
    SetHint(ReportButton, "Do ZLV Report");
    th->addWidget(DefColsButton);
    th->addWidget(ReportButton);
    th->addStretch(1);
    IconPageControl->addWidget(teamIcons);
    auto* none = new QWidget(IconPageControl);
    none->setObjectName("tsConfVsConfIcons");
    IconPageControl->addWidget(none);
    auto* beIcons = new QWidget(IconPageControl);
    beIcons->setObjectName("tsBEIcons");
    auto* beh = new QHBoxLayout(beIcons);
    beh->setContentsMargins(0, 0, 0, 0);
    RulesButton = FlatButton(beIcons, "Rules", "RulesButton", false);
    SetHint(RulesButton, "Bowl Eligibility Rules");
    cBEAllTeams = new QCheckBox("All Teams", beIcons);
    cBEAllTeams->setObjectName("cBEAllTeams");
    SetHint(cBEAllTeams, "See all teams, not just the selected conference");
    beh->addWidget(RulesButton);
    beh->addWidget(cBEAllTeams);
    beh->addStretch(1);
    IconPageControl->addWidget(beIcons);
    bh->addWidget(IconPageControl, 1);
    v->addWidget(bar);

    ConfHeaderPanel = new QWidget(host);
    ConfHeaderPanel->setObjectName("ConfHeaderPanel");
    ConfHeaderPanel->setFixedHeight(75);
    auto* ph = new QHBoxLayout(ConfHeaderPanel);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->setSpacing(0);
    cConfImage = new QLabel(ConfHeaderPanel);
    cConfImage->setObjectName("cConfImage");
    cConfImage->setFixedSize(75, 75);
    cConfImage->setAlignment(Qt::AlignCenter);
    ph->addWidget(cConfImage);
    ConfShader = new kpl::TShader(ConfHeaderPanel);
    ConfShader->setObjectName("ConfShader");
    ConfShader->SetSteps(75);
    ConfShader->SetDirection(false);
    ConfShader->SetFromColor(Cream);
    ConfShader->SetToColor(cConfColor);
    ph->addWidget(ConfShader, 1);
    auto* sh = new QHBoxLayout(ConfShader);
    sh->setContentsMargins(10, 0, 10, 0);
    cConfName = new QLabel(ConfShader);
    cConfName->setObjectName("cConfName");
    cConfName->setTextFormat(Qt::RichText);
    QFont nameFont("Haettenschweiler");
    nameFont.setPixelSize(48);
    nameFont.setBold(true);
    cConfName->setFont(nameFont);
    // A long name is cut rather than widening the window.
    cConfName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sh->addWidget(cConfName);
    v->addWidget(ConfHeaderPanel);

    ConferencePageControl = new QStackedWidget(host);
    ConferencePageControl->setObjectName("ConferencePageControl");
    for (const char* name : {"tsConfenceGrid", "tsConfVsConf", "tsBowlEligible"}) {
        auto* w = new QWidget(ConferencePageControl);
        w->setObjectName(name);
        ConferencePageControl->addWidget(w);
    }
    v->addWidget(ConferencePageControl, 1);
    FConferenceTeams = new TConferenceGridFrame(ConferencePageControl->widget(0));
    FConfVsConfFrame = new TConfVsConfFrame(ConferencePageControl->widget(1));
    FBEFrame = new TBowlEligibilityFrame(ConferencePageControl->widget(2));

    connect(ReportButton, &QToolButton::clicked, this,
            [this] { FConferenceTeams->SaveGridToText(); });
    ReportButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ReportButton, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (ZlvDM && ZlvDM->ReportTypePopupMenu)
            ZlvDM->ReportTypePopupMenu->popup(ReportButton->mapToGlobal(pos));
    });
    connect(DefColsButton, &QToolButton::clicked, this,
            [this] { FConferenceTeams->SelectVisibleColumns(); });
    connect(RulesButton, &QToolButton::clicked, this, [this] { FBEFrame->ShowBERules(); });
    connect(cBEAllTeams, &QCheckBox::clicked, this, [this] { ProcessSelectedConference(); });
}

void TConferencePageFrame::BuildMenus()
{
    ConferenceMenu = new QMenu("Conferences", this);
    ConferenceMenu->setObjectName("ConferenceMenu");
    miEdit = ConferenceMenu->addAction("Edit");
    miEdit->setObjectName("miEditConference");
    miAdd = ConferenceMenu->addAction("Add");
    miAdd->setObjectName("miAddConference");
    miAdd->setShortcut(QKeySequence("Ctrl+A"));
    miAdd->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(miAdd);
    miDelete = ConferenceMenu->addAction("Delete");
    miDelete->setObjectName("miDeleteConference");
    ConferenceMenu->addSeparator();
    miConfigureColumns = ConferenceMenu->addAction("Configure columns...");
    miConfigureColumns->setObjectName("miConfigureColumns");
    connect(ConferenceMenu, &QMenu::aboutToShow, this,
            [this] { miConfigureColumns->setEnabled(ActiveView() == cvTeams); });
    connect(miEdit, &QAction::triggered, this, [this] { EditConferenceCommand(); });
    connect(miAdd, &QAction::triggered, this, [this] { AddConferenceCommand(); });
    connect(miDelete, &QAction::triggered, this, [this] { DeleteConferenceCommand(); });
    connect(miConfigureColumns, &QAction::triggered, this,
            [this] { FConferenceTeams->SelectVisibleColumns(); });

    ConferencePopupMenu = new QMenu(this);
    ConferencePopupMenu->setObjectName("ConferencePopupMenu");
    connect(ConferencePopupMenu->addAction("Edit Conference"), &QAction::triggered, this,
            [this] { EditConferenceCommand(); });
    connect(ConferencePopupMenu->addAction("Add Conference"), &QAction::triggered, this,
            [this] { AddConferenceCommand(); });
    connect(ConferencePopupMenu->addAction("Delete Conference"), &QAction::triggered, this,
            [this] { DeleteConferenceCommand(); });
}

void TConferencePageFrame::FormsOnCreateEvent(QWidget* aForm, QWidget* aParent)
{
    TAbstractPage::FormsOnCreateEvent(aForm, aParent);
    auto ini = kpl::GetAppIniFile();
    FTeamSort = ini->ReadInteger(Section, "ConferencesTeamSort", tsConference);
    if (FTeamSort < tsName || FTeamSort > tsZLVRank)
        FTeamSort = tsConference;
    kpl::SetCheckBoxNoEvent(cBEAllTeams, ini->ReadBool(Section, "AllBowlEligibleTeams", false));
    cConfName->clear();
    SetToDefaultView();
    FConferenceTeams->FormsOnCreateEvent(aForm, ConferencePageControl->widget(0));
    FConferenceTeams->SetOnTeamEdit([this] { ProcessSelectedConference(); });
    FConfVsConfFrame->FormsOnCreateEvent(aForm, ConferencePageControl->widget(1));
    FConfVsConfFrame->SetConferenceTabControl(ConferenceTabControl);
    FConfVsConfFrame->SetConferencListBox(ConferenceListBox);
    FBEFrame->FormsOnCreateEvent(aForm, ConferencePageControl->widget(2));
}

void TConferencePageFrame::FormsOnDestroyEvent(QWidget* aForm)
{
    auto ini = kpl::GetAppIniFile();
    ini->WriteInteger(Section, "ConferencesTeamSort", FTeamSort);
    ini->WriteBool(Section, "AllBowlEligibleTeams", cBEAllTeams->isChecked());
    FConferenceTeams->FormsOnDestroyEvent(aForm);
    FConfVsConfFrame->FormsOnDestroyEvent(aForm);
    FBEFrame->FormsOnDestroyEvent(aForm);
}

void TConferencePageFrame::OnBringInAFBSeason()
{
    ConferenceListBox->clear();
    ClearDisplay();
    if (GU)
        GU->InitializeConferenceTabControl(ConferenceTabControl);
    ConferenceTabControl->updateGeometry();
    SetToDefaultView();
    FConferenceTeams->OnBringInAFBSeason();
    FConfVsConfFrame->OnBringInAFBSeason();
    FBEFrame->OnBringInAFBSeason();
}

void TConferencePageFrame::OnSeasonGoingAway(TFBSeason& season)
{
    TAbstractPage::OnSeasonGoingAway(season);
    ConferenceListBox->clear();
    FConferenceTeams->OnBringInAFBSeason();
    FConfVsConfFrame->OnBringInAFBSeason();
    FBEFrame->OnBringInAFBSeason();
    ClearDisplay();
}

void TConferencePageFrame::ResetConferenceTab()
{
    if (GU)
        GU->InitializeConferenceTabControl(ConferenceTabControl);
}

void TConferencePageFrame::SetToDefaultView()
{
    ConferencePageControl->setCurrentIndex(cvTeams);
    IconPageControl->setCurrentIndex(cvTeams);
    ViewButtons[0]->setChecked(true);
    for (QToolButton* b : SortButtons)
        b->setVisible(true);
    SortButtons[0]->parentWidget()->setEnabled(true);
    ConferenceListBox->setSelectionMode(QAbstractItemView::SingleSelection);
}

int TConferencePageFrame::ActiveView() const
{
    return ConferencePageControl->currentIndex();
}

void TConferencePageFrame::ClearDisplay()
{
    cConfName->clear();
    cConfImage->clear();
    cConfImage->hide();
    FConferenceTeams->ClearConference();
    update();
}

void TConferencePageFrame::ApplySortPlan()
{
    const TSortButtonPlan plan = PlanConferenceSortButtons(FBS, FTeamSort);
    FTeamSort = plan.Sort;
    for (int i = 0; i < SortButtonCount; ++i) {
        QToolButton* b = SortButtons[static_cast<std::size_t>(i)];
        b->setEnabled(plan.Enabled[static_cast<std::size_t>(i)]);
        b->setProperty("Tag", plan.Tags[static_cast<std::size_t>(i)]);
    }
    QToolButton* poll = SortButtons[PollSortButton];
    poll->setText(QString::fromStdString(plan.PollCaption));
    if (!plan.PollHint.empty())
        SetHint(poll, plan.PollHint);
    SortButtons[static_cast<std::size_t>(plan.Pressed)]->setChecked(true);
}

void TConferencePageFrame::OnPageActivate()
{
    TAbstractPage::OnPageActivate();
    if (TrackTeam)
        TrackTeam->SetOnTrackTeamChange(
            [this](bool isActive, TTeam* team) { TrackTeamChanged(isActive, team); });
    ApplySortPlan();
    if (!GU || !FBS)
        return;
    if (GU->LevelTabIndex(ConferenceTabControl) < 0) {
        if (ConferenceTabControl->count() > 0) {
            SelectLevelTab(0);
            FillListForTab(0);
        }
    } else {
        ProcessSelectedConference();
    }
    if (TrackTeam && TrackTeam->IsActive())
        SelectThisTeam(TrackTeam->Team());
}

void TConferencePageFrame::SelectLevelTab(int index)
{
    FSelectingTab = true;
    if (ConferenceTabControl->currentIndex() == index)
        emit ConferenceTabControl->tabBarClicked(index); // clears the "none selected" mark
    else
        ConferenceTabControl->setCurrentIndex(index);
    FSelectingTab = false;
}

void TConferencePageFrame::FillListForTab(int clickItem)
{
    if (GU)
        GU->ChangeConferenceTabControl(ConferenceTabControl, ConferenceListBox, false, clickItem);
}

void TConferencePageFrame::TabChanged()
{
    if (!GU || GU->LevelTabIndex(ConferenceTabControl) < 0)
        return;
    FillListForTab(0);
}

std::vector<TConference*> TConferencePageFrame::ConferenceEntries() const
{
    std::vector<TConference*> list;
    for (int i = 0; i < ConferenceListBox->count(); ++i)
        list.push_back(static_cast<TConference*>(ConferenceListBox->Objects(i)));
    return list;
}

TConference* TConferencePageFrame::SelectedConference() const
{
    const int i = ConferenceListBox->ItemIndex();
    return i >= 0 ? static_cast<TConference*>(ConferenceListBox->Objects(i)) : nullptr;
}

void TConferencePageFrame::ProcessSelectedConference()
{
    TConference* conf = SelectedConference();
    if (!conf)
        return;
    if (GU)
        GU->ConferenceClicked(conf);
    const int view = ActiveView();
    const bool shown = ConferenceHeaderShown(view, cBEAllTeams->isChecked());
    ConfHeaderPanel->setVisible(shown);
    if (shown) {
        QImage image;
        if (GU && GU->LoadThisImage(image, cConfImage->width(), conf->Graphic(), false)) {
            cConfImage->setPixmap(QPixmap::fromImage(image).scaled(
                cConfImage->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            cConfImage->show();
        } else {
            cConfImage->clear();
            cConfImage->hide();
        }
        cConfName->setText(QString::fromStdString(MiniHtmlToRichText(ConferenceHeaderHtml(conf))));
    }
    TBusyCursor busy;
    switch (view) {
    case cvTeams:
        FConferenceTeams->LoadConference(conf, FTeamSort);
        break;
    case cvConfVsConf:
        FConfVsConfFrame->OnActivate();
        break;
    default: {
        std::vector<TConference*> tab;
        if (GU)
            GU->GetConferenceListPerTabControlSelection(ConferenceTabControl, tab);
        FBEFrame->OnActivate(BowlViewTeams(conf, tab, cBEAllTeams->isChecked()));
        break;
    }
    }
}

void TConferencePageFrame::SortButtonClicked(int index)
{
    const int tag = SortButtons[static_cast<std::size_t>(index)]->property("Tag").toInt();
    if (tag == FTeamSort)
        return;
    FTeamSort = tag;
    if (TConference* conf = SelectedConference()) {
        TBusyCursor busy;
        FConferenceTeams->LoadConference(conf, FTeamSort);
    }
}

void TConferencePageFrame::ViewButtonClicked(int index)
{
    MU.PlaySound("ButtonClick");
    ViewButtons[static_cast<std::size_t>(index)]->setChecked(true);
    ConferencePageControl->setCurrentIndex(index);
    IconPageControl->setCurrentIndex(index);
    SortButtons[0]->parentWidget()->setEnabled(index == cvTeams);
    if (index == cvConfVsConf) {
        ConferenceListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        const int current = ConferenceListBox->ItemIndex();
        ConferenceListBox->setSelectionMode(QAbstractItemView::SingleSelection);
        ConferenceListBox->clearSelection();
        if (current >= 0) {
            const QSignalBlocker block(ConferenceListBox);
            ConferenceListBox->SetItemIndex(current);
        }
    }
    ProcessSelectedConference();
}

void TConferencePageFrame::ClickConferenceEntry(const TConference* conference)
{
    const std::vector<TConference*> entries = ConferenceEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == conference) {
            {
                const QSignalBlocker block(ConferenceListBox);
                ConferenceListBox->SetItemIndex(static_cast<int>(i));
            }
            ProcessSelectedConference();
            return;
        }
}

void TConferencePageFrame::TrackTeamChanged(bool isActive, TTeam* aTeam)
{
    if (isActive)
        SelectThisTeam(aTeam);
}

void TConferencePageFrame::SelectThisTeam(TTeam* aTeam)
{
    if (!aTeam || !aTeam->Conference())
        return;
    const std::vector<TConference*> entries = ConferenceEntries();
    if (std::find(entries.begin(), entries.end(), aTeam->Conference()) == entries.end()) {
        int tab = -1;
        for (int i = 0; i < ConferenceTabControl->count(); ++i)
            if (reinterpret_cast<TLevel*>(ConferenceTabControl->tabData(i).value<quintptr>()) ==
                aTeam->GetLevel())
                tab = i;
        if (tab < 0) {
            if (GU)
                GU->InitializeConferenceTabControl(ConferenceTabControl);
            return;
        }
        SelectLevelTab(tab);
        FillListForTab(-1);
    }
    if (SelectedConference() != aTeam->Conference())
        ClickConferenceEntry(aTeam->Conference());
    FConferenceTeams->GoToTeam(aTeam);
}

void TConferencePageFrame::ListChanged()
{
    if (OnConferenceListChanged)
        OnConferenceListChanged();
}

void TConferencePageFrame::EditConferenceCommand()
{
    TConference* conf = SelectedConference();
    if (!conf)
        return;
    if (!EditConference(conf, this))
        return;
    if (QListWidgetItem* item = ConferenceListBox->item(ConferenceListBox->ItemIndex()))
        item->setText(QString::fromStdString(conf->Name()));
    ProcessSelectedConference();
    ListChanged();
}

void TConferencePageFrame::AddConferenceCommand()
{
    if (!FBS)
        return;
    TLevel* level = nullptr;
    const int tab = GU ? GU->LevelTabIndex(ConferenceTabControl) : -1;
    if (tab >= 0)
        level = reinterpret_cast<TLevel*>(ConferenceTabControl->tabData(tab).value<quintptr>());
    if (!level && FBS->LC)
        level = FBS->LC->GetFirstLevel();
    TConference* conf = FBS->ConferenceList.CreateNewConference(level);
    const int index = ConferenceListBox->AddObject(conf->Name(), conf);
    {
        const QSignalBlocker block(ConferenceListBox);
        ConferenceListBox->SetItemIndex(index);
    }
    if (EditConference(conf, this)) {
        if (QListWidgetItem* item = ConferenceListBox->item(index))
            item->setText(QString::fromStdString(conf->Name()));
        ProcessSelectedConference();
    }
    ListChanged();
}

void TConferencePageFrame::DeleteConferenceCommand()
{
    TConference* conf = SelectedConference();
    if (!conf || !FBS)
        return;
    if (!IsRemovableConference(conf)) {
        kpl::MessageBoxDlg(NotRemovableText, "Not removable", kpl::MB_OK | kpl::MB_ICONINFORMATION);
        return;
    }
    const std::string name = conf->Name();
    if (kpl::MessageBoxDlg("Are you sure you want to delete " + name + "?", "Deleting " + name,
                           kpl::MB_YESNO | kpl::MB_ICONWARNING | kpl::MB_DEFBUTTON2) != kpl::IDYES)
        return;
    ClearDisplay();
    ConferenceListBox->clear();
    FBS->RemoveThisConference(conf);
    FillListForTab(0);
    ListChanged();
}

bool TConferencePageFrame::DropTeamOnEntry(int index)
{
    TTeam* team = FConferenceTeams->DraggedTeam();
    auto* target = index >= 0 && index < ConferenceListBox->count()
                       ? static_cast<TConference*>(ConferenceListBox->Objects(index))
                       : nullptr;
    if (!FBS || !MoveTeamToConference(*FBS, team, target))
        return false;
    {
        const QSignalBlocker block(ConferenceListBox);
        ConferenceListBox->SetItemIndex(index);
    }
    ProcessSelectedConference();
    return true;
}

bool TConferencePageFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ConferenceListBox->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* de = static_cast<QDropEvent*>(event);
            if (de->mimeData()->hasFormat(TeamDragMime)) {
                de->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(event);
            if (de->mimeData()->hasFormat(TeamDragMime)) {
                const QModelIndex at = ConferenceListBox->indexAt(de->position().toPoint());
                DropTeamOnEntry(at.isValid() ? at.row() : -1);
                de->acceptProposedAction();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    if (watched == ConferenceListBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EditConferenceCommand();
            return true;
        }
    }
    return TAbstractPage::eventFilter(watched, event);
}

} // namespace zlv
