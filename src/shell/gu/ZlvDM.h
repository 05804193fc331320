#pragma once
// The shared data module: the picture lists of menus and tool bar, and the report-type pop-up
// menu. Made at start-up after the main window and the first dialogs; pages and grids use it
// from the first season load on.

#include <QIcon>
#include <QImage>
#include <QObject>

#include <memory>
#include <vector>

class QMenu;
class QPoint;

namespace zlv {

class TZlvDM : public QObject
{
    Q_OBJECT

public:
    explicit TZlvDM(QObject* parent = nullptr);
    ~TZlvDM() override;

    // 19 x 19 pictures of the menus and the tool bar (0 Open, 6 Save, 7 Add, 8 Delete, 9 Edit,
    // 10 Download, 11 Find Team, 12 Track Team, 13 Configure columns); an empty icon for an
    // index outside the list.
    QIcon MainMenuImage(int index) const;
    int MainMenuImageCount() const { return static_cast<int>(FMainMenuImages.size()); }

    // Opens the report-type menu "ReportTypePopupMenu" ("Text", "CSV" and "HTML" as radio
    // items bound to the report-type preference) at globalPos.
    void PopupReportTypeMenu(const QPoint& globalPos);

    // The bowl-eligibility pictures by verdict (0 yes, 1 maybe, 2 no): a check mark, a question
    // mark and a cross on green, amber and red discs, BEImageSize pixels square. Drawn in code
    // on first use; needs no data module object. An index outside the list gives the "no" one.
    static constexpr int BEImageSize = 16;
    static const QImage& BEImage(int index);

private:
    QMenu* ReportTypePopupMenu = nullptr;
    std::vector<QIcon> FMainMenuImages;
    std::unique_ptr<QMenu> FReportTypePopupMenu;
};

extern std::unique_ptr<TZlvDM> ZlvDM;

} // namespace zlv
