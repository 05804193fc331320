#pragma once
// "ZLV Rankings Build Defaults": the options of the own poll's weekly build, and whether to
// build it or empty it now.

#include "pages/polls/ZLVBuildModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kpl {
class TkplNumberEdit;
} // namespace kpl

namespace zlv {

class TZLVBuildDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TZLVBuildDialog(QWidget* parent = nullptr);
    ~TZLVBuildDialog() override;

    // Shows the dialog with the current preferences; they take the controls' values however
    // it closes. The answer: rpaBuild, rpaClear or rpaNothing.
    TZLVPollAction BringUpZLVPollActionDialog();

private:
    QLabel* Label3 = nullptr;
    QRadioButton* rbUseConfig = nullptr;
    QRadioButton* rbUseCurrent = nullptr;
    QComboBox* ConfigNameList = nullptr;
    kpl::TkplNumberEdit* cSkipNumber = nullptr;
    QCheckBox* cDoZlvRankingToday = nullptr;
    QCheckBox* cZLVShipPolls = nullptr;
    QPushButton* bExit = nullptr;
    QPushButton* bClear = nullptr;
    QPushButton* bBuild = nullptr;

    TZLVPollAction FPollAction = rpaNothing;
};

extern TZLVBuildDialog* ZLVBuildDialog;

} // namespace zlv
