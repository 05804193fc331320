#pragma once
// "Edit Rank Method": one value of a rank method (or of a group through its proxy), with step
// buttons, opened centred on the mouse pointer.

#include "pages/rankings/EditRankMethodModel.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabBar;
class QToolButton;

namespace kpl {
class TkplNumberEdit;
}

namespace zlv {

class TEditRankMethodDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TEditRankMethodDialog(QWidget* parent = nullptr);

    // True when closed with OK.
    bool ShowDialog(TRankMethod* aRankMethod, TrmEditType aType, bool isMethod);
    TEditRankMethodModel& Model() { return FModel; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* TitleLabel = nullptr;
    QLabel* ValueLabel = nullptr;
    QTabBar* PageControl = nullptr;
    std::array<QToolButton*, EditStepButtons> FButtons{};
    QToolButton* V100 = nullptr;
    QToolButton* V0 = nullptr;
    kpl::TkplNumberEdit* cValue = nullptr;
    QCheckBox* cAutoUpdate = nullptr;
    QPushButton* OkBitBtn = nullptr;
    QPushButton* CancelBitBtn = nullptr;

    void SetupForType(TrmEditType type);
    void Refresh();

    TEditRankMethodModel FModel;
    bool FUpdating = false;
};

// The one editor of the program, made on first use and freed by DestroyEditRankMethodDialog
// (at shutdown, with the other windows the pages share).
TEditRankMethodDialog* EditRankMethodDialog();
void DestroyEditRankMethodDialog();

} // namespace zlv
