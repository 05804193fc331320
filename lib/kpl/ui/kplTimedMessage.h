#pragma once
// Short notices that must not stop the user: a small window on top of the others that closes
// by itself after a given time or when OK is pressed.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTextEdit;
class QTimer;

namespace kpl {

// How a notice lays out its text: at most 50 lines' height, more lines scroll.
struct TTimedMessageLayout
{
    int LineCount = 0;    // lines of the (trimmed) text
    int VisibleLines = 0; // lines the window is sized for
    bool ScrollBar = false;
    int ClientHeight = 0; // VisibleLines * lineHeight + 63
};

inline constexpr int TimedMessageMaxLines = 50;
inline constexpr int TimedMessageClientWidth = 349;

TTimedMessageLayout LayoutTimedMessage(const std::string& text, int lineHeight);
// The same for a number of lines as shown (long lines wrapped).
TTimedMessageLayout LayoutTimedMessageLines(int lineCount, int lineHeight);

class TTimedMessageDlg : public QDialog
{
    Q_OBJECT

public:
    // A new notice window (deleted when it closes); not shown yet.
    static TTimedMessageDlg* Initialize(QWidget* aOwner, const std::string& title,
                                        const std::string& text, int interval, bool sound);

    bool Sound() const { return FSound; }
    const TTimedMessageLayout& Layout() const { return FLayout; }
    void SetLeftAligned();
    Qt::Alignment MemoAlignment() const;

    // The information beep played on show when the notice asks for sound (tests replace it).
    static std::function<void()> OnBeep;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* e) override;

private:
    explicit TTimedMessageDlg(QWidget* aOwner);

    QTextEdit* Memo = nullptr;
    QPushButton* BitBtn = nullptr;
    QTimer* Timer = nullptr;
    bool FSound = false;
    TTimedMessageLayout FLayout;
};

// Shows a notice non-modally and returns at once; time in milliseconds, 0 keeps it until OK.
// The window is returned for callers that want to follow it; it deletes itself when closed.
TTimedMessageDlg* DisplayAMessage(const std::string& caption, const std::string& text, int time,
                                  bool sound);
// The same with the text left-aligned.
TTimedMessageDlg* DisplayALeftAlignedMessage(const std::string& caption, const std::string& text,
                                             int time, bool sound);

} // namespace kpl
