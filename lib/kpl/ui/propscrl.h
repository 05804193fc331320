#pragma once
// A scroll bar with a proportional thumb, arrows that disable themselves at the ends, and a
// hint that shows the position while the thumb is dragged.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QScrollBar>
#include <QSize>
#include <QStyle>
#include <algorithm>
#include <functional>
#include <string>

class QLabel;

namespace kpl {

enum TScrollHintMode
{
    shTrack,
    shFixedLeft,
    shFixedRight,
    shFixedBottom,
    shFixedTop
};

// The arrow states and hint placement, free of any widget. Min, Max and PageSize have the
// meaning of a Windows scroll bar: the thumb covers PageSize units of Min..Max.
struct TPropScrollLogic
{
    // Whether the left/up and the right/down arrow may be used at `pos`.
    static bool LeftArrowEnabled(int pos, int min) { return pos != min; }
    static bool RightArrowEnabled(int pos, int pageSize, int max) { return pos + pageSize < max; }
    // The largest position the thumb can take.
    static int MaxPosition(int min, int max, int pageSize)
    {
        return std::max(min, pageSize > 0 ? max - pageSize + 1 : max);
    }
    // Where the hint's top-left corner goes when it first appears (global coordinates).
    static QPoint HintPoint(TScrollHintMode mode, bool horizontal, const QPoint& mouse,
                            const QRect& bar, const QSize& hint);
};

class TPropScrollbar : public QScrollBar
{
    Q_OBJECT
public:
    explicit TPropScrollbar(Qt::Orientation orientation, QWidget* parent = nullptr);
    ~TPropScrollbar() override;

    // Change of the hint text for a position.
    std::function<void(TPropScrollbar*, int pos, std::string& hintstr)> OnScrollBarHint;

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    void SetMin(int v);
    void SetMax(int v);
    void SetParams(int position, int min, int max);
    int Position() const { return value(); }
    void SetPosition(int v) { setValue(v); }
    int PageSize() const { return FPageSize; }
    void SetPageSize(int pagesize);

    bool AutoArrowDisable() const { return FAutoArrowDisable; }
    void SetAutoArrowDisable(bool value);
    void SetArrowState(int pos);
    bool LeftArrowEnabled() const { return FLeftEnabled; }
    bool RightArrowEnabled() const { return FRightEnabled; }

    bool ScrollHint() const { return FDoScrollHint; }
    void SetScrollHint(bool v) { FDoScrollHint = v; }
    const std::string& ScrollHintPrefix() const { return FScrollHintPrefix; }
    void SetScrollHintPrefix(const std::string& v) { FScrollHintPrefix = v; }
    TScrollHintMode ScrollHintMode() const { return FScrollHintMode; }
    void SetScrollHintMode(TScrollHintMode v) { FScrollHintMode = v; }
    QColor ScrollHintColor() const { return FScrollHintColor; }
    void SetScrollHintColor(const QColor& c) { FScrollHintColor = c; }

    bool HintShowing() const { return FScrollHintShow; }
    QString HintText() const;
    QWidget* HintWindow() const;

signals:
    // After the bar scrolled (the position changed by the user or by code).
    void Scrolled(int pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyRange();
    void ThumbDragged(int pos);
    void DragEnded();
    QStyle::SubControl ControlAt(const QPoint& p) const;

    bool FAutoArrowDisable = false;
    int FPageSize = 0;
    bool FDoScrollHint = false;
    QLabel* FScrollHint = nullptr;
    bool FScrollHintShow = false;
    QPoint FScrollHintPos;
    std::string FScrollHintPrefix;
    TScrollHintMode FScrollHintMode = shTrack;
    QColor FScrollHintColor = QColor(0xFF, 0xFF, 0x00);
    int FMin = 0;
    int FMax = 100;
    bool FLeftEnabled = true;
    bool FRightEnabled = true;
};

} // namespace kpl
