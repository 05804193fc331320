/*
 * The strength-of-schedule options window: seven check boxes in four groups, a lone weighted W-L
 * box and two 0..100 weight edits, each wired to call its TSosOptions setter as soon as it
 * changes. ShowSosOptionsDialog makes the single instance on first use and calls EditSosOptions.
 * EditSosOptions turns the options' auto-update off, fills the controls under FFilling so the
 * handlers write nothing back, then turns auto-update on again. The window's top and left are read
 * from its settings section on construction and written back on destruction, which also clears the
 * global pointer.
 */
#include "shell/dialogs/EditSosOptionsDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplNumberEdit.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowUtils.h"
#include "ranking/SoSUtils.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zlv {

// The one window; null until the first ShowSosOptionsDialog, and reset by the destructor only when
// it points at that instance.
TEditSosOptionsDialog* EditSosOptionsDialog = nullptr;

namespace {

constexpr const char* SosOptionsSection = "EditSosOptionsDialog";

// Only Top and Left, each defaulting to 100 when the key is missing; the table is built once, on
// the first call.
const kpl::TIniSettings<kpl::TPlacement>& SosOptionsSettings()
{
    using S = kpl::TPlacement;
    static const auto table =
        kpl::TIniSettings<S>().Int("Top", &S::Top, 100).Int("Left", &S::Left, 100);
    return table;
}

// The box starts owned by `parent`; Group later reparents it into its group box.
QCheckBox* Box(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(name);
    return b;
}

// Every box is reparented to the new group, so boxes made with the dialog as parent end up owned
// by the group.
QGroupBox* Group(QWidget* parent, const char* title, std::initializer_list<QWidget*> boxes)
{
    auto* g = new QGroupBox(title, parent);
    auto* v = new QVBoxLayout(g);
    for (QWidget* b : boxes) {
        b->setParent(g);
        v->addWidget(b);
    }
    return g;
}

// Whole numbers only (no digits after the point), limited to 0..100, 50 pixels wide.
kpl::TkplNumberEdit* WeightEdit(QWidget* parent, const char* name, const char* hint)
{
    auto* e = new kpl::TkplNumberEdit(parent);
    e->setObjectName(name);
    e->setToolTip(hint);
    e->SetDigits(0);
    e->SetMinValue(0);
    e->SetUseMinValue(true);
    e->SetMaxValue(100);
    e->SetUseMaxValue(true);
    e->setFixedWidth(50);
    return e;
}

} // namespace

// Qt::Tool with WindowStaysOnTopHint keeps the window above its owner, and setModal(false) lets
// the rest of the program keep working while it is open.
TEditSosOptionsDialog::TEditSosOptionsDialog(TSosOptions& options, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), FOptions(options)
{
    setObjectName(SosOptionsSection);
    setWindowTitle("Strength of Schedule Options");
    setModal(false);
    auto* v = new QVBoxLayout(this);
    HTMLCheckBox1 = Box(this, "HTMLCheckBox1", "Include future opponents");
    HTMLCheckBox6 = Box(this, "HTMLCheckBox6", "Allow repeat opponents");
    HTMLCheckBox2 = Box(this, "HTMLCheckBox2", "Process games between common opponents");
    HTMLCheckBox5 = Box(this, "HTMLCheckBox5", "Allow direct opponents");
    HTMLCheckBox4 = Box(this, "HTMLCheckBox4", "Allow teams to appear more than once");
    HTMLCheckBox7 = Box(this, "HTMLCheckBox7", "Process games that were used in opponents' games");
    HTMLCheckBox3 = Box(this, "HTMLCheckBox3", "Use Weighted WL");
    // The groups run from the nearest level outwards: opponents, their games, opponents'
    // opponents, then those opponents' games; the weighted W-L box sits alone below them.
    v->addWidget(Group(this, "Opponents", {HTMLCheckBox1, HTMLCheckBox6}));
    v->addWidget(Group(this, "Opponents' Games", {HTMLCheckBox2}));
    v->addWidget(Group(this, "Opponents' Opponents", {HTMLCheckBox5, HTMLCheckBox4}));
    v->addWidget(Group(this, "Opponents' Opponents' Games", {HTMLCheckBox7}));
    v->addWidget(HTMLCheckBox3);

    auto* weights = new QGroupBox("Strength of Schedule weights", this);
    auto* form = new QFormLayout(weights);
    cOppWgt = WeightEdit(weights, "cOppWgt", "Weight of opponent's win lose record");
    cOppOppWgt =
        WeightEdit(weights, "cOppOppWgt", "Weight of opponents' opponent's win lose record");
    form->addRow("Opp's W-L %", cOppWgt);
    form->addRow("Opps' Opp's W-L %", cOppOppWgt);
    v->addWidget(weights);

    CloseButton = new QPushButton("Close", this);
    CloseButton->setObjectName("CloseButton");
    // Enter commits a weight; it does not close the window.
    CloseButton->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    v->addLayout(buttons);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    // Plain function pointers: with g++ 12 and the sanitizers, a member-function pointer captured
    // by the slot was read from a dead stack slot.
    using TSetter = void (*)(TSosOptions&, bool);
    // Each toggle passes the new state to its setter, except while Fill sets the boxes (FFilling),
    // so showing the values never writes them back.
    auto connectBox = [this](QCheckBox* box, TSetter set) {
        connect(box, &QCheckBox::toggled, this, [this, set](bool on) {
            if (!FFilling)
                set(FOptions, on);
        });
    };
    connectBox(HTMLCheckBox1, [](TSosOptions& o, bool on) { o.SetIncludeFutureOpps(on); });
    connectBox(HTMLCheckBox6, [](TSosOptions& o, bool on) { o.SetAllowRepeatOpps(on); });
    connectBox(HTMLCheckBox2, [](TSosOptions& o, bool on) { o.SetIncludeCommonOppGames(on); });
    connectBox(HTMLCheckBox5, [](TSosOptions& o, bool on) { o.SetAllowOppInOppOpps(on); });
    connectBox(HTMLCheckBox4, [](TSosOptions& o, bool on) { o.SetAllowMultipleOppOpps(on); });
    connectBox(HTMLCheckBox7, [](TSosOptions& o, bool on) { o.SetAllowOppGamesInOppOppGames(on); });
    connectBox(HTMLCheckBox3, [](TSosOptions& o, bool on) { o.SetUseWeightedWL(on); });
    // The edit's value is cast to int for the setter; the edit is limited to 0..100.
    connect(cOppWgt, &kpl::TkplNumberEdit::ValueChanged, this, [this] {
        if (!FFilling)
            FOptions.SetOWeight(static_cast<int>(cOppWgt->AsInteger()));
    });
    connect(cOppOppWgt, &kpl::TkplNumberEdit::ValueChanged, this, [this] {
        if (!FFilling)
            FOptions.SetOOWeight(static_cast<int>(cOppOppWgt->AsInteger()));
    });

    // Only the position is restored; the size comes from the layout.
    const kpl::TPlacement s = SosOptionsSettings().Load(*kpl::GetAppIniFile(), SosOptionsSection);
    kpl::RestoreWindowPlace(this, s, false);
    kpl::AdjustFormOnCreate(this, false);
}

TEditSosOptionsDialog::~TEditSosOptionsDialog()
{
    // Erasing first leaves only Top and Left in the section.
    auto ini = kpl::GetAppIniFile();
    kpl::TIniUpdate update(*ini); // the section is one write of the file
    ini->EraseSection(SosOptionsSection);
    SosOptionsSettings().Save(kpl::WindowPlace(this), *ini, SosOptionsSection);
    // The global is cleared only when it still points here.
    if (EditSosOptionsDialog == this)
        EditSosOptionsDialog = nullptr;
}

void TEditSosOptionsDialog::Fill()
{
    // The guard holds FFilling set for this scope, so every toggled and ValueChanged handler skips
    // its setter while the controls take the options' values.
    const kpl::TReentryGuard guard(FFilling);
    HTMLCheckBox1->setChecked(FOptions.IncludeFutureOpps());
    HTMLCheckBox6->setChecked(FOptions.AllowRepeatOpps());
    HTMLCheckBox2->setChecked(FOptions.IncludeCommonOppGames());
    HTMLCheckBox5->setChecked(FOptions.AllowOppInOppOpps());
    HTMLCheckBox4->setChecked(FOptions.AllowMultipleOppOpps());
    HTMLCheckBox7->setChecked(FOptions.AllowOppGamesInOppOppGames());
    HTMLCheckBox3->setChecked(FOptions.UseWeightedWL());
    cOppWgt->SetNumber(FOptions.OWeight());
    cOppOppWgt->SetNumber(FOptions.OOWeight());
}

void TEditSosOptionsDialog::EditSosOptions()
{
    // Filling the window notifies nothing; afterwards every change does.
    FOptions.SetAutoUpdate(false);
    Fill();
    FOptions.SetAutoUpdate(true);
    // show, raise and activateWindow also bring an already open window to the front; nothing waits
    // for it to close.
    show();
    raise();
    activateWindow();
}

void ShowSosOptionsDialog(QWidget* parent)
{
    // Made once and reused; later calls only refill and raise it. Its parent is the top-level
    // window of `parent`, or none.
    if (!EditSosOptionsDialog)
        EditSosOptionsDialog =
            new TEditSosOptionsDialog(SosOptions, parent ? parent->window() : nullptr);
    EditSosOptionsDialog->EditSosOptions();
}

} // namespace zlv
