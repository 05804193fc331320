/*
 * A modal tool window that edits one conference on two tabs, basic fields and a GIF picture. Open
 * copies a TEditConferenceFields snapshot from TEditConferenceModel into the widgets, exec runs
 * the window, and only after OK does Fields read the widgets back for WriteBack. The picture path
 * lives in FPicture with FPictureChanged beside it, so an untouched picture is reported as
 * unchanged. The last shown tab is kept in a file-scope variable for the run, and the window
 * placement is read in the constructor and written in the destructor under one ini section.
 */
#include "pages/conferences/EditConferenceDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplOpenDlg.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/AppFolders.h"
#include "season/Conference.h"
#include "season/Season.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/MiniImages.h"
#include "shell/views/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zlv {

namespace {

constexpr const char* Section = "EditConferenceDialog";
// Shared by every instance and not saved: EditConference stores the tab after each run and Open
// restores it.
int uPageIdx = 0;

using kpl::Q;

} // namespace

int TEditConferenceDialog::PageIndex()
{
    return uPageIdx;
}

TEditConferenceDialog::TEditConferenceDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditConferenceDialog");
    setWindowTitle("Edit Conference");
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setBold(true);
    setFont(f);
    auto* v = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    v->addWidget(PageControl, 1);

    auto* basic = new QWidget(PageControl);
    basic->setObjectName("tsBasicInfo");
    auto* form = new QFormLayout(basic);
    auto edit = [basic](const char* name) {
        auto* e = new QLineEdit(basic);
        e->setObjectName(name);
        return e;
    };
    cName = edit("cName");
    cLongName = edit("cLongName");
    cSortStr = edit("cSortStr");
    cSortStr->setToolTip("Sort name");
    cSortStr->setStatusTip("Sort name, if empty, Name will be used");
    cShortName = edit("cShortName");
    // The four name fields share the typed-name length cap; cNotes gets no cap here.
    for (QLineEdit* e : {cName, cLongName, cSortStr, cShortName})
        e->setMaxLength(kpl::MaxTypedNameLength);
    form->addRow("Name", cName);
    form->addRow("Long Name", cLongName);
    form->addRow("Sort Name", cSortStr);
    form->addRow("Short Name", cShortName);
    cLevel = new QComboBox(basic);
    cLevel->setObjectName("cLevel");
    form->addRow("Level", cLevel);
    cNumberOfDivisions = new QSpinBox(basic);
    cNumberOfDivisions->setObjectName("cNumberOfDivisions");
    // -1 is in range so Open can park the spin box on a value no loaded count equals, forcing a
    // change signal on the real value.
    cNumberOfDivisions->setRange(-1, 99);
    form->addRow("Number of Divisions", cNumberOfDivisions);
    cDivisionNames = new QTableWidget(basic);
    cDivisionNames->setObjectName("cDivisionNames");
    cDivisionNames->setColumnCount(1);
    cDivisionNames->horizontalHeader()->hide();
    cDivisionNames->horizontalHeader()->setStretchLastSection(true);
    cDivisionNames->setMaximumHeight(110);
    // The names table is shown only for 2 to 4 divisions; DivisionsChanged keeps it in step with
    // the spin box.
    form->addRow("", cDivisionNames);
    cIsIndependent = new QCheckBox("Independent", basic);
    cIsIndependent->setObjectName("cIsIndependent");
    cIsMajorConference = new QCheckBox("BCS Conference", basic);
    cIsMajorConference->setObjectName("cIsMajorConference");
    auto* checks = new QHBoxLayout;
    checks->addWidget(cIsIndependent);
    checks->addWidget(cIsMajorConference);
    checks->addStretch(1);
    form->addRow("", checks);
    cNotes = edit("cNotes");
    form->addRow("N&ote", cNotes);
    // Hidden, but Fields reads the unique ID back from it.
    cUid = edit("cUid");
    cUid->hide();
    PageControl->addTab(basic, "Basic Info");

    auto* graphic = new QWidget(PageControl);
    graphic->setObjectName("tsGraphic");
    auto* gv = new QVBoxLayout(graphic);
    auto* gf = new QFormLayout;
    cGraphicFilename = new QLineEdit(graphic);
    cGraphicFilename->setObjectName("cGraphicFilename");
    cGraphicFilename->setReadOnly(true);
    gf->addRow("Graphic filename", cGraphicFilename);
    gv->addLayout(gf);
    auto* gb = new QHBoxLayout;
    bPicture = new QPushButton("Picture...", graphic);
    bPicture->setObjectName("bPicture");
    bClear = new QPushButton("Clear", graphic);
    bClear->setObjectName("bClear");
    gb->addWidget(bPicture);
    gb->addWidget(bClear);
    gb->addStretch(1);
    gv->addLayout(gb);
    Image = new QLabel(graphic);
    Image->setObjectName("Image");
    Image->setMinimumSize(150, 150);
    Image->setAlignment(Qt::AlignCenter);
    gv->addWidget(Image, 1);
    PageControl->addTab(graphic, "Graphic");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    bOK = buttons->button(QDialogButtonBox::Ok);
    bOK->setObjectName("bOK");
    bCancel = buttons->button(QDialogButtonBox::Cancel);
    bCancel->setObjectName("bCancel");
    v->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(cNumberOfDivisions, &QSpinBox::valueChanged, this,
            [this](int n) { DivisionsChanged(n); });
    connect(bPicture, &QPushButton::clicked, this, [this] { PickPicture(); });
    // Clearing empties the stored path and marks it changed, so WriteBack clears the conference's
    // graphic; the preview is reloaded with an empty name.
    connect(bClear, &QPushButton::clicked, this, [this] {
        FPicture.clear();
        FPictureChanged = true;
        LoadPicture("");
    });

    // Placement is restored from the same ini section the destructor writes.
    ReadPlacement(this, *kpl::GetAppIniFile(), Section, 460, 480);
}

TEditConferenceDialog::~TEditConferenceDialog()
{
    WritePlacement(this, *kpl::GetAppIniFile(), Section);
}

void TEditConferenceDialog::DivisionsChanged(int n)
{
    // Existing items are kept, so typed names survive going from 3 to 4 divisions; going from 4 to
    // 2 drops the last two rows. Other counts (-1, 0, 1, 5 or more) only hide the table and keep
    // its rows, so Fields still returns them.
    if (n >= 2 && n <= 4) {
        cDivisionNames->setRowCount(n);
        for (int r = 0; r < n; ++r)
            if (!cDivisionNames->item(r, 0))
                cDivisionNames->setItem(r, 0, new QTableWidgetItem);
        cDivisionNames->show();
    } else {
        cDivisionNames->hide();
    }
}

void TEditConferenceDialog::LoadPicture(const std::string& fileName)
{
    GU->LoadGifImage(Image, fileName, cGraphicFilename);
}

void TEditConferenceDialog::PickPicture()
{
    std::string file;
    // Without a season the college conference image folder is used.
    const TDatafileType type = HasSeason() ? FBS->DatafileType : dtCollege;
    // Cancelling the file dialog leaves FPicture and its flag as they were.
    if (!kpl::BOpenFile(file, GetConferenceImageDir(type), "*.gif", "Open", false, "gif"))
        return;
    FPicture = file;
    FPictureChanged = true;
    LoadPicture(file);
}

bool TEditConferenceDialog::Open(TConference* aConference)
{
    // Cleared first so a failed Open leaves no conference for EditConference to write back.
    FConference = nullptr;
    if (!aConference || !HasSeason())
        return false;
    // The placeholder conference with the none unique ID is refused with a message instead of
    // being shown.
    if (!TEditConferenceModel::IsEditable(aConference)) {
        kpl::MessageBoxDlg(NotEditableText, "Not editable", kpl::MB_OK | kpl::MB_ICONINFORMATION);
        return false;
    }
    FConference = aConference;
    const TEditConferenceFields f = TEditConferenceModel::Load(*aConference, *FBS);
    // Emptying the table first drops every item from a previous conference before the loaded names
    // are put in.
    cDivisionNames->setRowCount(0);
    cName->setText(Q(f.Name));
    cSortStr->setText(Q(f.SortName));
    cLongName->setText(Q(f.LongName));
    cShortName->setText(Q(f.ShortName));
    cUid->setText(Q(f.UniqueID));
    kpl::SetCheckBoxNoEvent(cIsIndependent, f.Independent);
    kpl::SetCheckBoxNoEvent(cIsMajorConference, f.Major);
    cIsMajorConference->setEnabled(f.MajorEnabled);
    cIsMajorConference->setText(Q(f.MajorCaption));
    cLevel->clear();
    for (const std::string& name : TEditConferenceModel::LevelNames(*FBS))
        cLevel->addItem(Q(name));
    cLevel->setCurrentIndex(f.LevelIndex);
    {
        // Signals are blocked so parking at -1 does not run DivisionsChanged; once the names are
        // in, setting the real count fires it (unless the count is -1), and it only pads missing
        // rows. Example: 3 divisions with 2 stored names gives 2 rows, then a third, empty row.
        const QSignalBlocker block(cNumberOfDivisions);
        cNumberOfDivisions->setValue(-1);
    }
    cDivisionNames->setRowCount(static_cast<int>(f.DivisionNames.size()));
    for (std::size_t i = 0; i < f.DivisionNames.size(); ++i)
        cDivisionNames->setItem(static_cast<int>(i), 0,
                                new QTableWidgetItem(Q(f.DivisionNames[i])));
    cNumberOfDivisions->setValue(f.NumberOfDivisions);
    // Applied after setValue, so this rule, not DivisionsChanged's, decides the table's visibility
    // once loaded.
    cDivisionNames->setVisible(f.NumberOfDivisions > 1);
    cNotes->setText(Q(f.Notes));
    FPicture = f.Picture;
    FPictureChanged = false;
    LoadPicture(f.Picture);
    // The remembered tab is restored, but a conference named "<undefined>" forces the basic tab
    // with focus on the name.
    PageControl->setCurrentIndex(uPageIdx);
    if (f.FocusName) {
        PageControl->setCurrentIndex(0);
        cName->setFocus();
    }
    return true;
}

TEditConferenceFields TEditConferenceDialog::Fields() const
{
    TEditConferenceFields f;
    f.Name = cName->text().toStdString();
    f.LongName = cLongName->text().toStdString();
    f.ShortName = cShortName->text().toStdString();
    f.SortName = cSortStr->text().toStdString();
    f.UniqueID = cUid->text().toStdString();
    f.Independent = cIsIndependent->isChecked();
    f.Major = cIsMajorConference->isChecked();
    f.LevelIndex = cLevel->currentIndex();
    f.NumberOfDivisions = cNumberOfDivisions->value();
    // A missing item reads as an empty name, so the list length always equals the row count, which
    // WriteBack compares with the division count.
    for (int r = 0; r < cDivisionNames->rowCount(); ++r) {
        const QTableWidgetItem* item = cDivisionNames->item(r, 0);
        f.DivisionNames.push_back(item ? item->text().toStdString() : std::string());
    }
    f.Notes = cNotes->text().toStdString();
    f.Picture = FPicture;
    f.PictureChanged = FPictureChanged;
    return f;
}

bool TEditConferenceDialog::EditConference(TConference* aConference)
{
    if (!Open(aConference))
        return false;
    const int result = exec();
    // The tab is remembered even when the window is cancelled.
    uPageIdx = PageControl->currentIndex();
    if (result != QDialog::Accepted || !FConference)
        return false;
    // WriteBack returns true only when the graphic changed, and only then are the mini images told
    // about this conference.
    if (TEditConferenceModel::WriteBack(*FConference, *FBS, Fields()) && TeamMiniImages)
        TeamMiniImages->ImageHasChanged(FConference);
    FConference = nullptr;
    return true;
}

// The dialog lives on the stack, so its destructor saves the placement before this returns.
bool EditConference(TConference* aConference, QWidget* parent)
{
    TEditConferenceDialog dlg(parent);
    return dlg.EditConference(aConference);
}

} // namespace zlv
