#pragma once
// "Strength of Schedule Options": a modeless window, always on top, whose boxes write the
// strength-of-schedule options at once; the view that holds the options' listener recomputes
// while the window stays open.

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace kpl {
class TkplNumberEdit;
} // namespace kpl

namespace zlv {

class TSosOptions;

class TEditSosOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TEditSosOptionsDialog(TSosOptions& options, QWidget* parent = nullptr);
    // Erases its section and writes "Top" and "Left".
    ~TEditSosOptionsDialog() override;

    // Shows the options' values (notifying nothing) and the window; returns at once.
    void EditSosOptions();

private:
    QCheckBox* HTMLCheckBox1 = nullptr; // Include future opponents
    QCheckBox* HTMLCheckBox6 = nullptr; // Allow repeat opponents
    QCheckBox* HTMLCheckBox2 = nullptr; // Process games between common opponents
    QCheckBox* HTMLCheckBox5 = nullptr; // Allow direct opponents
    QCheckBox* HTMLCheckBox4 = nullptr; // Allow teams to appear more than once
    QCheckBox* HTMLCheckBox7 = nullptr; // Process games that were used in opponents' games
    QCheckBox* HTMLCheckBox3 = nullptr; // Use Weighted WL
    kpl::TkplNumberEdit* cOppWgt = nullptr;
    kpl::TkplNumberEdit* cOppOppWgt = nullptr;
    QPushButton* CloseButton = nullptr;

    void Fill();

    TSosOptions& FOptions;
    bool FFilling = false;
};

extern TEditSosOptionsDialog* EditSosOptionsDialog;
// Opens the window (made on first use, owned by `parent`'s window) over the program's options.
void ShowSosOptionsDialog(QWidget* parent);

} // namespace zlv
