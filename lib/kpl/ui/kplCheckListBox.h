#pragma once
// A check-list box whose item texts are coloured, cut and aligned by its owner like
// TkplListBox's (the check boxes are drawn as usual).

#include "kpl/ui/kplListBox.h"

#include <QListWidget>

namespace kpl {

class TkplCheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TkplCheckListBox(QWidget* parent = nullptr);

    TItemColorEvent OnGetItemColor;

    int AddItem(const std::string& text, bool checked);
    bool Checked(int index) const;
    void SetChecked(int index, bool value);
    // Sets a check without CheckClicked.
    void SetCheckedNoEvent(int index, bool value);

    // The rectangle of an item's text, right of its check box.
    QRect TextRect(int index) const;

signals:
    // The user switched the check box of item `index`.
    void CheckClicked(int index);

private:
    bool FQuiet = false;
};

} // namespace kpl
