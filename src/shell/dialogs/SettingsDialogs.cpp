/*
 * Runs two small dialogs over the settings files in one folder with one extension, listing them by
 * name without folder or extension. The save dialog takes a typed or picked name; TryAccept checks
 * it and may create the file, and SaveSettingsAs returns the cleaned name. The delete dialog
 * removes the selected file at once and refills its list, and DeleteSettings reports whether any
 * file went. Both dialogs apply the BtnHints preference to their tooltips when shown and centre
 * over the window set with SetCentreOn.
 */
#include "shell/dialogs/SettingsDialogs.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/AppFolders.h"
#include "season/Preferences.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace zlv {

namespace {

// The program's main window, when it shows.
QWidget* ShownMainWindow()
{
    // Returns the first visible QMainWindow among the top-level widgets, or null when none shows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible())
            return w;
    return nullptr;
}

// The path already ends with a delimiter, because both constructors add one. Names come back
// without the extension.
std::vector<std::string> SavedNames(const std::string& path, const std::string& ext)
{
    std::vector<std::string> names;
    kpl::GetFileNameList(path + "*" + ext, names, kpl::gfNameOnlyNoExt);
    return names;
}

QFont SettingsFont()
{
    QFont f = kpl::ProgramFont("Trebuchet MS");
    f.setPixelSize(12);
    return f;
}

// With hints on, the tooltip duration is -1, Qt's default. With hints off, it is 0. Only push
// buttons and line edits are touched.
void ApplyHintPreference(QWidget* w)
{
    const bool hints = Prefs->BtnHints;
    for (auto* b : w->findChildren<QPushButton*>())
        b->setToolTipDuration(hints ? -1 : 0);
    for (auto* b : w->findChildren<QLineEdit*>())
        b->setToolTipDuration(hints ? -1 : 0);
}

} // namespace

// Example: typed "  Week 5 .CDS" with ext ".cds" is trimmed, made a safe file name, and loses its
// suffix through a case-insensitive match. The second Trim then gives "Week 5". A name that is
// only the extension, such as ".cds", keeps it, because the name must be longer than ext.
std::string SettingsNameFromTyped(const std::string& typed, const std::string& ext)
{
    std::string name = kpl::SafeFileName(kpl::Trim(typed));
    if (!ext.empty() && name.size() > ext.size() &&
        kpl::SameText(name.substr(name.size() - ext.size()), ext))
        name.erase(name.size() - ext.size());
    return kpl::Trim(name);
}

// ---- Save ----

TSaveSettingsDialog::TSaveSettingsDialog(const std::string& caption, const std::string& label,
                                         const std::string& path, const std::string& ext,
                                         const std::string& currentSettings, QWidget* parent)
    : QDialog(parent, Qt::Tool), FPath(kpl::IncludeTrailingPathDelimiter(path)), FExt(ext)
{
    setObjectName("SaveSettingsDialog");
    setWindowTitle(QString::fromStdString(caption));
    setFont(SettingsFont());
    // At least 252 pixels wide, and wider when the title needs more room.
    resize(std::max(252, kpl::WindowTitleWidth(windowTitle())), 252);
    cbLabel = new QLabel(QString::fromStdString(label), this);
    NameEdit = new QLineEdit(this);
    NameEdit->setToolTip("Type a new settings name or select on old setting to overwrite");
    NameList = new QListWidget(this);
    cbLabel->setBuddy(NameEdit);
    OkBtn = new QPushButton("OK", this);
    CancelBtn = new QPushButton("Cancel", this);
    cbLabel->setObjectName("cbLabel");
    NameEdit->setObjectName("NameEdit");
    NameList->setObjectName("NameList");
    OkBtn->setObjectName("OkBtn");
    CancelBtn->setObjectName("CancelBtn");
    OkBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(cbLabel);
    layout->addWidget(NameEdit);
    layout->addWidget(NameList, 1);
    layout->addLayout(buttons);

    for (const auto& n : SavedNames(FPath, FExt))
        NameList->addItem(QString::fromStdString(n));
    // An exact, case-sensitive match preselects the current settings and copies its name into the
    // edit.
    const auto found = NameList->findItems(QString::fromStdString(currentSettings),
                                           Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (!currentSettings.empty() && !found.isEmpty()) {
        NameList->setCurrentItem(found.first());
        NameEdit->setText(found.first()->text());
    }
    // Picking a list item replaces whatever was typed.
    connect(NameList, &QListWidget::currentTextChanged, NameEdit, &QLineEdit::setText);
    // OK goes through TryAccept, so a bad name keeps the dialog open.
    connect(OkBtn, &QPushButton::clicked, this, [this] { TryAccept(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    kpl::AdjustFormOnCreate(this, false);
    NameEdit->setFocus();
}

std::string TSaveSettingsDialog::SettingsName() const
{
    return SettingsNameFromTyped(NameEdit->text().toStdString(), FExt);
}

std::string TSaveSettingsDialog::SettingsFile() const
{
    return FPath + SettingsName() + FExt;
}

bool TSaveSettingsDialog::TryAccept()
{
    const std::string typed = kpl::Trim(NameEdit->text().toStdString());
    // A name is no path: a folder separator is refused, not cut away.
    if (typed.find_first_of("/\\") != std::string::npos) {
        // Single quotes in the typed text are doubled in the message.
        kpl::MessageBoxDlg("Cannot create a file named: '" +
                               kpl::ElideMiddle(kpl::StringReplaceAll(typed, "'", "''")) +
                               "'\r\n\r\nFile name may contain illegal characters",
                           "Bad file name entered", kpl::MB_OK | kpl::MB_ICONERROR);
        return false;
    }
    const std::string name = SettingsName();
    // Example: text made only of spaces, or that reduces to nothing, ends up here.
    if (name.empty()) {
        kpl::MessageBoxDlg("Cannot create a file named: '" + NameEdit->text().toStdString() + "'",
                           "Bad file name entered", kpl::MB_OK | kpl::MB_ICONERROR);
        return false;
    }
    const std::string file = SettingsFile();
    // An existing file is accepted as it is, leaving any overwrite to the caller. For a new name,
    // the folder is ensured and creation is tried. A failure returns false and the dialog stays
    // open.
    if (!kpl::FileExists(file)) {
        kpl::DirectoryCheck(file);
        if (!kpl::CouldCreateFile(file, true))
            return false;
    }
    accept();
    return true;
}

void TSaveSettingsDialog::showEvent(QShowEvent* event)
{
    ApplyHintPreference(this);
    // Centring happens at show time, after AdjustFormOnCreate has given the dialog its final size.
    if (FCentreOn)
        kpl::CenterControlOverControl(this, FCentreOn);
    QDialog::showEvent(event);
}

bool SaveSettingsAs(const std::string& aCaption, const std::string& aLabel,
                    const std::string& aPath, const std::string& aExt,
                    const std::string& currentSettings, std::string& newSettings)
{
    // Cleared first, but the edit's name is copied back after exec even when the user cancels.
    newSettings.clear();
    TSaveSettingsDialog dlg(aCaption, aLabel, aPath, aExt, currentSettings);
    // Centred on the window that asked (its owner: the modal dialog open, or the active
    // window), else on the main window.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    if (!owner)
        owner = ShownMainWindow();
    dlg.SetCentreOn(owner);
    const bool ok = dlg.exec() == QDialog::Accepted;
    newSettings = dlg.SettingsName();
    return ok;
}

// ---- Delete ----

TDeleteSettingsDialog::TDeleteSettingsDialog(const std::string& caption, const std::string& path,
                                             const std::string& ext,
                                             const std::string& currentSettings, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FPath(kpl::IncludeTrailingPathDelimiter(path)), FExt(ext)
{
    setObjectName("DeleteSettingsDialog");
    setWindowTitle(QString::fromStdString(caption));
    setFont(SettingsFont());
    resize(304, 291);
    ListBox1 = new QListWidget(this);
    // Sorted, single-selection list, so DeleteSelected works on one file at a time.
    ListBox1->setSortingEnabled(true);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    cDeleteBtn = new QPushButton("Delete", this);
    BitBtn2 = new QPushButton("Done", this);
    ListBox1->setObjectName("ListBox1");
    cDeleteBtn->setObjectName("cDeleteBtn");
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cDeleteBtn);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(ListBox1, 1);
    layout->addLayout(buttons);
    FillList();
    const auto found = ListBox1->findItems(QString::fromStdString(currentSettings),
                                           Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (!currentSettings.empty() && !found.isEmpty())
        ListBox1->setCurrentItem(found.first());
    connect(cDeleteBtn, &QPushButton::clicked, this, &TDeleteSettingsDialog::DeleteSelected);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    kpl::AdjustFormOnCreate(this, false);
}

void TDeleteSettingsDialog::FillList()
{
    // Remembers the row, not the name. After a deletion, the following name moves into that row
    // and stays selected. Deleting the last row leaves pos out of range, so nothing is selected.
    const int pos = ListBox1->currentRow();
    ListBox1->clear();
    for (const auto& n : SavedNames(FPath, FExt))
        ListBox1->addItem(QString::fromStdString(n));
    if (pos >= 0 && pos < ListBox1->count())
        ListBox1->setCurrentRow(pos);
}

void TDeleteSettingsDialog::DeleteSelected()
{
    QListWidgetItem* item = ListBox1->currentItem();
    // Needs both a current item and a selected one. A current row that is not selected deletes
    // nothing.
    if (!item || !item->isSelected())
        return;
    const std::string name = kpl::SafeFileName(item->text().toStdString());
    if (name.empty())
        return;
    std::error_code ec;
    // The error_code overload does not throw. A failed removal leaves the flag unchanged, but the
    // list is refilled either way.
    if (std::filesystem::remove(ListedFileName(FPath, name, FExt), ec) && !ec)
        FDidDeleteOne = true;
    FillList();
}

void TDeleteSettingsDialog::showEvent(QShowEvent* event)
{
    ApplyHintPreference(this);
    if (FCentreOn)
        kpl::CenterControlOverControl(this, FCentreOn);
    QDialog::showEvent(event);
}

bool DeleteSettings(const std::string& aCaption, const std::string& aPath, const std::string& aExt,
                    const std::string& currentSettings)
{
    TDeleteSettingsDialog dlg(aCaption, aPath, aExt, currentSettings);
    // Centred on the program's main window, whichever window asked.
    dlg.SetCentreOn(ShownMainWindow());
    dlg.exec();
    // Done and the close button both just end exec. The only result is whether a deletion
    // succeeded.
    return dlg.DidDeleteOne();
}

} // namespace zlv
