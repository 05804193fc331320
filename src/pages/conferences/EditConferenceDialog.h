#pragma once
// TEditConferenceDialog, the conference editor ("Edit Conference"): names, level,
// independence, the major-conference flag, divisions and their names, note and logo, written
// back only on OK.

#include "pages/conferences/EditConferenceModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;

namespace zlv {

class TConference;
class TFBSeason;

class TEditConferenceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TEditConferenceDialog(QWidget* parent = nullptr);
    ~TEditConferenceDialog() override;

    // True when the user pressed OK and the conference was changed.
    bool EditConference(TConference* aConference);
    // Fills the window from the conference without running it (the first half of the edit).
    bool Open(TConference* aConference);
    // The fields as the window shows them.
    TEditConferenceFields Fields() const;

    // The page shown last, for the whole run.
    static int PageIndex();

private:
    void DivisionsChanged(int n);
    void LoadPicture(const std::string& fileName);
    void PickPicture();

    QTabWidget* PageControl = nullptr;
    QLineEdit* cName = nullptr;
    QLineEdit* cLongName = nullptr;
    QLineEdit* cSortStr = nullptr;
    QLineEdit* cShortName = nullptr;
    QComboBox* cLevel = nullptr;
    QSpinBox* cNumberOfDivisions = nullptr;
    QTableWidget* cDivisionNames = nullptr;
    QCheckBox* cIsIndependent = nullptr;
    QCheckBox* cIsMajorConference = nullptr;
    QLineEdit* cNotes = nullptr;
    QLineEdit* cUid = nullptr;
    QLineEdit* cGraphicFilename = nullptr;
    QPushButton* bPicture = nullptr;
    QPushButton* bClear = nullptr;
    QLabel* Image = nullptr;
    QPushButton* bOK = nullptr;
    QPushButton* bCancel = nullptr;

    TConference* FConference = nullptr;
    std::string FPicture;
    bool FPictureChanged = false;
};

// The editor made for the call (the page's edit command).
bool EditConference(TConference* aConference, QWidget* parent);

} // namespace zlv
