#pragma once
// The folder-bound file dialog: lists the files of one fixed folder that match one mask and
// lets the user pick one (open mode) or type a new name (save mode). The folder cannot be
// changed from the window, and a typed name never leads out of it.

#include "kpl/core/kplLib.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kpl {

// One listed file: its name (with extension) and its date and time (-1 when unreadable).
struct TNodeData
{
    std::string Name;
    TDateTime TimeStamp = -1;
};

// The dialog's logic without the window: folder, mask, the typed name and the file it means.
class TOpenDlgModel
{
public:
    void Setup(const std::string& folder, const std::string& filter, bool saveAs,
               const std::string& defaultExt);

    const std::string& Folder() const { return FFolder; }   // without trailing delimiter
    const std::string& FolderS() const { return FFolderS; } // with a trailing '/'
    const std::string& DefaultExt() const { return FDefaultExt; }
    const std::string& FileFilter() const { return FFileFilter; }
    bool SaveAs() const { return FSaveAs; }

    // The files matching the mask, sorted by name ignoring case.
    std::vector<TNodeData> ListFiles() const;

    // The name box changed: keeps its trimmed text.
    void SetFileName(const std::string& text);
    const std::string& FileName() const { return FFileName; }
    // True when the name leads to a file inside the folder (OK may be pressed).
    bool NameUsable() const;
    // The folder + the bare name, with the default extension when the name has none; empty
    // when the name is not usable.
    std::string FullFileName() const;

    // The characters swallowed by the name box.
    static bool IsForbiddenChar(char32_t ch);
    static std::string StripForbidden(const std::string& text);

private:
    std::string FFolder;
    std::string FFolderS;
    std::string FDefaultExt;
    std::string FFileFilter;
    std::string FFileName;
    bool FSaveAs = false;
};

class TQimOpenDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TQimOpenDialog(QWidget* parent = nullptr);

    TOpenDlgModel& Model() { return FModel; }
    // Fills the window from the model; defaultName goes into the name box in save mode.
    void Execute(const std::string& defaultName = {});

    void accept() override;

private:
    QLineEdit* Edit1 = nullptr;
    QTreeWidget* NameTree = nullptr;
    QLineEdit* cFileName = nullptr;
    QLineEdit* Edit3 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void FileNameEdited(const QString& text);
    void FileNameChanged(const QString& text);
    void CurrentRowChanged(QTreeWidgetItem* current);
    void RowDoubleClicked();

    TOpenDlgModel FModel;
};

// Shows the dialog modally. True when the user confirmed; fileName is then the chosen file's
// full path (folder + name, the default extension appended when the name has none); false
// otherwise with fileName empty. A missing folder gives the message "'...' does not exist".
bool BOpenFile(std::string& fileName, const std::string& folder, const std::string& aFilter,
               const std::string& caption, bool saveAs, const std::string& defaultExt,
               const std::string& defaultName = {});

} // namespace kpl
