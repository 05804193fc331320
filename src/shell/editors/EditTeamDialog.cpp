/*
 * Builds and runs the modal team editor: four tabs (basic info, schedule grid, graphic and
 * colours, eligibility) built once in the constructor and reused for every team. EditTeam fills
 * the widgets from TEditTeamModel::Load, runs exec, then always collects them through Fields and
 * passes them to TEditTeamModel::WriteBack, whichever way the window closed. FTeam is set only for
 * the length of one EditTeam call. FEntries maps each conference combo index to its conference for
 * FillDivisions and for the write-back. One editor lives in the global EditTeamDialog, and a small
 * radio-button dialog picks how team names are displayed.
 */
#include "shell/editors/EditTeamDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplOpenDlg.h"
#include "kpl/ui/kplWindowTitle.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/AppFolders.h"
#include "season/Conference.h"
#include "season/Season.h"
#include "shell/app/ExitReport.h"
#include "shell/editors/ScheduleGridFrame.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/MiniImages.h"
#include "shell/views/PageControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zlv {

// Cleared by the destructor and by the destroyed connection in EditTeam, so it never outlives the
// dialog it points to.
TEditTeamDialog* EditTeamDialog = nullptr;

namespace {

// Used both as the dialog's object name and as the ini section its placement is read from and
// written to.
constexpr const char* TeamSection = "EditTeamDialog";

} // namespace

std::string TEditTeamDialog::ColorsFileName()
{
    // The file name is appended to AppPath with no separator inserted between them.
    return kpl::AppPath() + "ZLVColors.dat";
}

TEditTeamDialog::TEditTeamDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(TeamSection);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    v->addWidget(PageControl, 1);

    // Basic Info.
    auto* basic = new QWidget(PageControl);
    basic->setObjectName("tsBasicInfo");
    auto* form = new QFormLayout(basic);
    // Each field is made on the Basic Info page and given its object name; the lambda keeps the
    // rows below short.
    auto edit = [basic](const char* name) {
        auto* e = new QLineEdit(basic);
        e->setObjectName(name);
        return e;
    };
    eName = edit("eName");
    eNickname = edit("eNickname");
    eSortName = edit("eSortName");
    eCity = edit("eCity");
    // Only these four fields are capped; the note and unique id have no length limit set here.
    for (QLineEdit* e : {eName, eNickname, eSortName, eCity})
        e->setMaxLength(kpl::MaxTypedNameLength);
    eNote = edit("eNote");
    eUniqueID = edit("eUniqueID");
    // Hidden, yet it still holds the team's id, so Fields reports it like the visible fields.
    eUniqueID->hide();
    form->addRow("&Name", eName);
    form->addRow("N&ickname", eNickname);
    form->addRow("&Sort Name", eSortName);
    form->addRow("Ci&ty", eCity);
    form->addRow("N&ote", eNote);
    cbConference = new QComboBox(basic);
    cbConference->setObjectName("cbConference");
    form->addRow("&Conference", cbConference);
    // The division combo sits on its own panel so FillDivisions can hide the whole row when the
    // conference has no divisions.
    DivisionPanel = new QWidget(basic);
    DivisionPanel->setObjectName("DivisionPanel");
    auto* dh = new QFormLayout(DivisionPanel);
    dh->setContentsMargins(0, 0, 0, 0);
    cbDivision = new QComboBox(DivisionPanel);
    cbDivision->setObjectName("cbDivision");
    dh->addRow("&Division", cbDivision);
    form->addRow(DivisionPanel);
    cIsMajorTeam = new QCheckBox("Major Team", basic);
    cIsMajorTeam->setObjectName("cIsMajorTeam");
    form->addRow(cIsMajorTeam);
    form->addRow(eUniqueID);
    PageControl->addTab(basic, "Basic Info");

    // Schedule.
    auto* schedule = new QWidget(PageControl);
    schedule->setObjectName("tsSchedule");
    auto* sv = new QVBoxLayout(schedule);
    auto* gridHost = new QWidget(schedule);
    gridHost->setObjectName("GridHost");
    sv->addWidget(gridHost, 1);
    auto* sb = new QHBoxLayout();
    bAddHome = new QPushButton("Add &Home Game", schedule);
    bAddHome->setObjectName("bAddHome");
    bAddAway = new QPushButton("Add &Away Game", schedule);
    bAddAway->setObjectName("bAddAway");
    bConfigureColumns = new QPushButton("Configure columns", schedule);
    bConfigureColumns->setObjectName("bConfigureColumns");
    sb->addWidget(bAddHome);
    sb->addWidget(bAddAway);
    // Index 2 comes right after the two add buttons, so the columns button ends up third, before
    // the stretch.
    sb->insertWidget(2, bConfigureColumns);
    sb->addStretch(1);
    sv->addLayout(sb);
    PageControl->addTab(schedule, "Schedule");
    fTeamGames = new TfScheduleGridFrame(gridHost);
    // Paired with FormsOnDestroyEvent in the destructor.
    fTeamGames->FormsOnCreateEvent(this, gridHost);
    // 1 means a home game and 0 an away game; the Ctrl+H and Ctrl+A keys in eventFilter use the
    // same values.
    connect(bAddHome, &QPushButton::clicked, this, [this] { fTeamGames->AddGame(1); });
    connect(bAddAway, &QPushButton::clicked, this, [this] { fTeamGames->AddGame(0); });
    connect(bConfigureColumns, &QPushButton::clicked, this,
            [this] { fTeamGames->SelectVisibleColumns(); });

    // Graphic.
    auto* graphic = new QWidget(PageControl);
    graphic->setObjectName("tsGraphic");
    auto* gv = new QVBoxLayout(graphic);
    auto* fileRow = new QHBoxLayout();
    auto* fileLabel = new QLabel("Graphic filename", graphic);
    eGraphicFile = new QLineEdit(graphic);
    eGraphicFile->setObjectName("eGraphicFile");
    // Read-only: the file only changes through the open and clear buttons, which also keep
    // FPicture and FPictureChanged in step.
    eGraphicFile->setReadOnly(true);
    fileLabel->setBuddy(eGraphicFile);
    bOpenGraphic = new QPushButton("...", graphic);
    bOpenGraphic->setObjectName("bOpenGraphic");
    bOpenGraphic->setToolTip("Open a picture");
    bClearGraphic = new QPushButton("Clear", graphic);
    bClearGraphic->setObjectName("bClearGraphic");
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(eGraphicFile, 1);
    fileRow->addWidget(bOpenGraphic);
    fileRow->addWidget(bClearGraphic);
    gv->addLayout(fileRow);
    auto* colors = new QGroupBox("Colors", graphic);
    auto* ch = new QHBoxLayout(colors);
    Shape1 = new QPushButton(colors);
    Shape1->setObjectName("Shape1");
    Shape1->setToolTip("Primary color");
    Shape2 = new QPushButton(colors);
    Shape2->setObjectName("Shape2");
    Shape2->setToolTip("Secondary color");
    for (QPushButton* s : {Shape1, Shape2}) {
        // Auto-filled flat buttons show their palette colour; SetSwatch also sets a style sheet so
        // the colour shows under styles that ignore the palette.
        s->setFixedSize(60, 30);
        s->setFlat(true);
        s->setAutoFillBackground(true);
        ch->addWidget(s);
    }
    ch->addStretch(1);
    colors->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    gv->addWidget(colors);
    Image = new QLabel(graphic);
    Image->setObjectName("Image");
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image->setMinimumSize(100, 100);
    // Mouse presses on the image are taken in eventFilter and turned into colour picks by
    // ImageClicked.
    Image->installEventFilter(this);
    Image->setCursor(Qt::CrossCursor);
    gv->addWidget(Image);
    auto* tip = new QLabel("Tip: Click on the graphic to assign the primary color: <ctrl>-click "
                           "to assign secondary color",
                           graphic);
    // Plain text keeps "<ctrl>" from being read as markup.
    tip->setTextFormat(Qt::PlainText);
    tip->setWordWrap(true);
    gv->addWidget(tip);
    gv->addStretch(1);
    PageControl->addTab(graphic, "Graphic");
    connect(Shape1, &QPushButton::clicked, this, [this] { PickColor(0); });
    connect(Shape2, &QPushButton::clicked, this, [this] { PickColor(1); });
    connect(bOpenGraphic, &QPushButton::clicked, this, [this] { PickPicture(); });
    connect(bClearGraphic, &QPushButton::clicked, this, [this] {
        // Marking the picture changed with an empty name makes WriteBack clear the team's graphic;
        // LoadPicture("") empties the preview.
        FPicture.clear();
        FPictureChanged = true;
        LoadPicture("");
    });

    // Eligibility.
    auto* elig = new QWidget(PageControl);
    elig->setObjectName("tsEligibility");
    auto* ev = new QVBoxLayout(elig);
    cNotEligibleConfChamp = new QCheckBox("Not Eligible for Conference Championship", elig);
    cNotEligibleConfChamp->setObjectName("cNotEligibleConfChamp");
    cNotEligibleBowl = new QCheckBox("Not Eligible for Bowl Game", elig);
    cNotEligibleBowl->setObjectName("cNotEligibleBowl");
    cNotEligibleZlv = new QCheckBox("Not Eligible for ZLV Ranking", elig);
    cNotEligibleZlv->setObjectName("cNotEligibleZlv");
    for (QCheckBox* c : {cNotEligibleConfChamp, cNotEligibleBowl, cNotEligibleZlv})
        ev->addWidget(c);
    ev->addStretch(1);
    PageControl->addTab(elig, "Eligibility ");

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    buttons->addWidget(bOK);
    v->addLayout(buttons);
    // OK only accepts; closing the window any other way rejects, but EditTeam writes the fields
    // back in both cases.
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(eName, &QLineEdit::textChanged, this, [this] { UpdateCaption(); });
    connect(eNickname, &QLineEdit::textChanged, this, [this] { UpdateCaption(); });
    connect(eUniqueID, &QLineEdit::textChanged, this, [this] { FCheckUid = true; });
    // -1 makes FillDivisions fall back to the team's stored division for the newly chosen
    // conference.
    connect(cbConference, &QComboBox::currentIndexChanged, this, [this] { FillDivisions(-1); });

    // Placement and custom colours.
    ReadPlacement(this, *kpl::GetAppIniFile(), TeamSection, 800, 600);
    std::string colorsError;
    const auto custom = TEditTeamModel::LoadCustomColors(ColorsFileName(), &colorsError);
    if (!colorsError.empty()) {
        // Left as it is: what the user cannot read is not written over.
        FColorsUnreadable = true;
        kpl::MessageBoxDlg("The custom colours could not be read: " + colorsError + ".",
                           "Edit Team", kpl::MB_OK | kpl::MB_ICONWARNING);
    }
    // Each of the 16 dialog slots gets its stored colour, or white when that slot had none. A
    // missing file therefore gives 16 white slots.
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, custom[static_cast<std::size_t>(i)]
                                            ? kpl::ToQColor(*custom[static_cast<std::size_t>(i)])
                                            : QColor(Qt::white));
    // The filter goes on the dialog and on every child that exists at this point, so Ctrl+H and
    // Ctrl+A reach eventFilter whichever of them has focus; widgets made later are not covered.
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TEditTeamDialog::~TEditTeamDialog()
{
    // The placement is saved and the grid frame released before the custom colours are written.
    WritePlacement(this, *kpl::GetAppIniFile(), TeamSection);
    fTeamGames->FormsOnDestroyEvent(this);
    if (!FColorsUnreadable) {
        TEditTeamModel::TCustomColors custom{};
        // All 16 slots are saved, so slots that were filled in as white on load are written out as
        // explicit colours.
        for (int i = 0; i < 16; ++i) {
            const QColor c = QColorDialog::customColor(i);
            custom[static_cast<std::size_t>(i)] = kpl::FromQColor(c);
        }
        std::string error;
        // A failed save is reported with the path shortened in the middle, followed by the
        // system's reason.
        if (!TEditTeamModel::SaveCustomColors(ColorsFileName(), custom, &error))
            ReportFailedSave("The custom colours could not be saved to " +
                                 kpl::ElideMiddle(ColorsFileName()) + ": " + error + ".",
                             "Edit Team");
    }
    // Only clears the global when it points at this editor, so a second instance cannot null out
    // the real one.
    if (EditTeamDialog == this)
        EditTeamDialog = nullptr;
}

void TEditTeamDialog::UpdateCaption()
{
    // Connected to both name fields, so the title follows typing, e.g. "Ohio  Bobcats".
    setWindowTitle(kpl::LiteralWindowTitle(eName->text() + "  " + eNickname->text()));
}

void TEditTeamDialog::FillDivisions(int selected)
{
    // An index of -1 (empty combo) or one past FEntries gives no conference, hence no divisions
    // and a hidden division row.
    const int i = cbConference->currentIndex();
    const TConference* conf = i >= 0 && i < static_cast<int>(FEntries.size())
                                  ? FEntries[static_cast<std::size_t>(i)].second
                                  : nullptr;
    const auto names = TEditTeamModel::DivisionNames(conf);
    cbDivision->clear();
    for (const auto& n : names)
        cbDivision->addItem(QString::fromStdString(n));
    DivisionPanel->setVisible(!names.empty());
    if (names.empty())
        return;
    // With no explicit choice, the team's stored division is used; e.g. a conference with 3
    // divisions and selected 5 leaves nothing selected (-1).
    if (selected < 0 && FTeam)
        selected = FTeam->Division();
    cbDivision->setCurrentIndex(
        selected >= 0 && selected < static_cast<int>(names.size()) ? selected : -1);
}

void TEditTeamDialog::SetSwatch(int tag, TColor color)
{
    // Tag 0 is the primary colour and any other tag the secondary; FColors has two slots, so only
    // 0 and 1 are valid.
    FColors[tag] = color;
    QPushButton* s = tag == 0 ? Shape1 : Shape2;
    QPalette p = s->palette();
    p.setColor(QPalette::Button, kpl::ToQColor(color));
    s->setPalette(p);
    s->setStyleSheet(
        QString("background-color: %1; border: 1px solid black;").arg(kpl::ToQColor(color).name()));
}

void TEditTeamDialog::PickColor(int tag)
{
    // Does nothing between edits, when FTeam is null.
    if (!FTeam)
        return;
    // The dialog starts from the colour stored on the team, not from the swatch's current FColors
    // value; cancelling returns an invalid colour and leaves the swatch unchanged.
    const QColor chosen = QColorDialog::getColor(kpl::ToQColor(FTeam->StoredColors(tag)), this);
    if (chosen.isValid())
        SetSwatch(tag, kpl::FromQColor(chosen));
}

void TEditTeamDialog::LoadPicture(const std::string& fileName)
{
    // The label shows the image and the read-only edit gets the file name.
    GU->LoadGifImage(Image, fileName, eGraphicFile);
}

void TEditTeamDialog::PickPicture()
{
    std::string file;
    // Without a season the college datafile type picks the image folder.
    const TDatafileType type = FFBS ? FFBS->DatafileType : dtCollege;
    // A cancelled open returns early, leaving FPicture and FPictureChanged as they were.
    if (!kpl::BOpenFile(file, GetTeamImageDir(type), "*.gif", "Open", false, "gif"))
        return;
    FPicture = file;
    FPictureChanged = true;
    LoadPicture(file);
}

void TEditTeamDialog::ImageClicked(const QPoint& pos, bool secondary)
{
    // The pixmap is null when no picture is loaded, so clicks on an empty preview do nothing.
    const QPixmap pm = Image->pixmap();
    if (pm.isNull())
        return;
    const QImage img = pm.toImage();
    // The label aligns the image top-left, so a label point is the same pixel; points beyond the
    // image's width or height fail valid() and are ignored.
    if (!img.valid(pos))
        return;
    SetSwatch(secondary ? 1 : 0, kpl::FromQColor(img.pixelColor(pos)));
}

bool TEditTeamDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image && event->type() == QEvent::MouseButtonPress) {
        auto* me = static_cast<QMouseEvent*>(event);
        // Control held picks the secondary colour, otherwise the primary; the press is consumed
        // for any mouse button.
        ImageClicked(me->position().toPoint(), me->modifiers() & Qt::ControlModifier);
        return true;
    }
    // Keys act only while the schedule tab (index 1) is current and shown; a hidden schedule tab
    // disables the shortcuts.
    if (event->type() == QEvent::KeyPress && PageControl->currentIndex() == 1 &&
        PageControl->isTabVisible(1)) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // Ctrl alone with H or A adds a game (home or away) on the schedule tab.
        if (ke->modifiers() == Qt::ControlModifier &&
            (ke->key() == Qt::Key_H || ke->key() == Qt::Key_A)) {
            fTeamGames->AddGame(ke->key() == Qt::Key_H ? 1 : 0);
            // Consumed so the focused widget does not also handle the key.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TEditTeamDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A team still named "<undefined>" is new: the editor opens on Basic Info with the name
    // selected for typing over.
    if (FTeam && FTeam->Name() == "<undefined>") {
        PageControl->setCurrentIndex(0);
        eName->selectAll();
        eName->setFocus();
    }
}

TEditTeamFields TEditTeamDialog::Fields() const
{
    TEditTeamFields f;
    f.Name = eName->text().toStdString();
    f.SortName = eSortName->text().toStdString();
    f.Nickname = eNickname->text().toStdString();
    f.City = eCity->text().toStdString();
    f.Notes = eNote->text().toStdString();
    f.UniqueID = eUniqueID->text().toStdString();
    f.ConferenceIndex = cbConference->currentIndex();
    // An empty division combo reports -1 even though currentIndex would already be -1, matching
    // the field's rule.
    f.Division = cbDivision->count() > 0 ? cbDivision->currentIndex() : -1;
    f.IsMajorTeam = cIsMajorTeam->isChecked();
    // The colours come from FColors, which SetSwatch keeps in step with the swatches, not from the
    // buttons themselves.
    f.Primary = FColors[0];
    f.Secondary = FColors[1];
    f.Picture = FPicture;
    f.PictureChanged = FPictureChanged;
    f.NotEligibleForConfChamp = cNotEligibleConfChamp->isChecked();
    f.NotEligibleForBowl = cNotEligibleBowl->isChecked();
    f.NotEligibleForZLV = cNotEligibleZlv->isChecked();
    return f;
}

bool TEditTeamDialog::EditTeam(TTeam* aTeam, TFBSeason* aFBS, bool suppresScheduleTab)
{
    // Returns false without showing the window when there is no team, the team is the placeholder,
    // or there is no season.
    if (!aTeam)
        return false;
    if (!TEditTeamModel::IsEditable(aTeam)) {
        kpl::MessageBoxDlg("This \"team\" may not be modified.\rIt is used as a \"place "
                           "holder\" for game opponents when the team is not known.",
                           "Not editable", kpl::MB_OK | kpl::MB_ICONINFORMATION);
        return false;
    }
    // Without aFBS the global FBS is used; FFBS keeps that season for PickPicture while the window
    // is open.
    FFBS = aFBS ? aFBS : FBS;
    if (!FFBS)
        return false;
    // FTeam must be set before FillDivisions below, which falls back on FTeam->Division().
    FTeam = aTeam;
    FEntries = TEditTeamModel::ConferenceEntries(*FFBS);
    const TEditTeamFields f = TEditTeamModel::Load(*aTeam, *FFBS, FEntries);
    {
        // Blocking signals stops each addItem or setCurrentIndex from firing FillDivisions(-1)
        // while the list is rebuilt; the explicit FillDivisions(f.Division) below does it once.
        const QSignalBlocker block(cbConference);
        cbConference->clear();
        for (const auto& e : FEntries)
            cbConference->addItem(QString::fromStdString(e.first));
        cbConference->setCurrentIndex(f.ConferenceIndex);
    }
    eName->setText(QString::fromStdString(f.Name));
    eSortName->setText(QString::fromStdString(f.SortName));
    eNickname->setText(QString::fromStdString(f.Nickname));
    FillDivisions(f.Division);
    eCity->setText(QString::fromStdString(f.City));
    kpl::SetEditTextNoChangeEvent(eUniqueID, f.UniqueID);
    cIsMajorTeam->setText(QString::fromStdString(f.MajorCaption));
    cIsMajorTeam->setChecked(f.IsMajorTeam);
    cIsMajorTeam->setEnabled(f.MajorEnabled);
    eNote->setText(QString::fromStdString(f.Notes));
    SetSwatch(0, f.Primary);
    SetSwatch(1, f.Secondary);
    PageControl->setTabVisible(1, !suppresScheduleTab);
    // With the schedule tab hidden, the grid is emptied, and a remembered schedule page is moved
    // to Basic Info so a hidden tab is never made current.
    if (suppresScheduleTab) {
        fTeamGames->ClearGameGrid(true);
        if (FPageIdx == 1)
            FPageIdx = 0;
    } else {
        fTeamGames->LoadGameGrid(aTeam, nullptr);
    }
    FPicture = f.Picture;
    // FPictureChanged starts false each edit, so WriteBack leaves the graphic alone unless the
    // user opens or clears a file.
    FPictureChanged = false;
    LoadPicture(f.Picture);
    kpl::SetCheckBoxNoEvent(cNotEligibleConfChamp, f.NotEligibleForConfChamp);
    kpl::SetCheckBoxNoEvent(cNotEligibleBowl, f.NotEligibleForBowl);
    kpl::SetCheckBoxNoEvent(cNotEligibleZlv, f.NotEligibleForZLV);
    // FPageIdx carries the last page shown from one edit to the next.
    PageControl->setCurrentIndex(FPageIdx);
    UpdateCaption();

    const bool accepted = exec() == QDialog::Accepted;

    // The page is remembered before the write-back and cleanup, whether the dialog was accepted or
    // not.
    FPageIdx = PageControl->currentIndex();
    // Mini logos are refreshed only when WriteBack reports a different picture file and the
    // mini-image cache exists.
    if (TEditTeamModel::WriteBack(*aTeam, *FFBS, Fields(), FEntries) && TeamMiniImages)
        TeamMiniImages->ImageHasChanged(aTeam);
    fTeamGames->ClearGameGrid(false);
    // Clearing FTeam makes PickColor and showEvent do nothing until the next edit.
    FTeam = nullptr;
    return accepted;
}

bool EditTeam(TTeam* aTeam, TFBSeason* aFBS, bool suppresScheduleTab, QWidget* parent)
{
    if (!EditTeamDialog) {
        // Made lazily, parented to the top-level window of `parent` rather than `parent` itself.
        EditTeamDialog = new TEditTeamDialog(parent != nullptr ? parent->window() : nullptr);
        // Freed with its window when that goes first.
        QObject::connect(EditTeamDialog, &QObject::destroyed, EditTeamDialog,
                         [] { EditTeamDialog = nullptr; });
    }
    return EditTeamDialog->EditTeam(aTeam, aFBS, suppresScheduleTab);
}

void CreateTeamEditor(QWidget* mainForm)
{
    // Does nothing when an editor already exists, so it is safe alongside the lazy creation in
    // EditTeam.
    if (!EditTeamDialog)
        EditTeamDialog = new TEditTeamDialog(mainForm);
}

void DestroyTeamEditor()
{
    // Deleting the editor runs its destructor, which saves placement and, unless the file was
    // unreadable, the custom colours.
    kpl::FreeAndNil(EditTeamDialog);
}

TTeamDisplayTypeDialog::TTeamDisplayTypeDialog(TNameDisplayType current, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("TeamDisplayTypeDialog");
    setWindowTitle("Team Name Display");
    auto* v = new QVBoxLayout(this);
    auto* box = new QGroupBox("Use team's...", this);
    auto* bv = new QVBoxLayout(box);
    auto* group = new QButtonGroup(this);
    const char* texts[5] = {"Name", "Nickname", "Initials", "Name && Nickname",
                            "Initials && Nickname"};
    // Button ids 0 to 4 follow the order of texts[], and Selected casts the index straight to
    // TNameDisplayType, so the order must match the enum.
    for (int i = 0; i < 5; ++i) {
        // "&&" is a literal "&" in a button's text.
        FChoices[i] = new QRadioButton(texts[i], box);
        FChoices[i]->setObjectName(QString("rbDisplay%1").arg(i));
        group->addButton(FChoices[i], i);
        bv->addWidget(FChoices[i]);
    }
    // A value outside dtName..dtInitAndNick checks Name instead, so exactly one button starts
    // checked.
    FChoices[current >= dtName && current <= dtInitAndNick ? current : dtName]->setChecked(true);
    v->addWidget(box);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("bOK");
    ok->setDefault(true);
    v->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

TNameDisplayType TTeamDisplayTypeDialog::Selected() const
{
    // The exclusive button group keeps one button checked; dtName is returned only if none is.
    for (int i = 0; i < 5; ++i)
        if (FChoices[i]->isChecked())
            return static_cast<TNameDisplayType>(i);
    return dtName;
}

void SetTeamDisplayType(TNameDisplayType& currentType, QWidget* parent)
{
    TTeamDisplayTypeDialog dlg(currentType, parent);
    dlg.exec();
    // Read after exec returns, so the selection is kept even when the window is closed without OK.
    currentType = dlg.Selected();
}

} // namespace zlv
