/*
 * Builds the modal editor window around a TEditRankMethodModel and keeps its widgets a mirror of
 * that model. Each user action (tab change, step button, typed value, V0 or V100, the auto-update
 * box) is passed to the model, and then Refresh rewrites every widget from the model. Refresh runs
 * with FUpdating set, so the change signals that the tab bar and the number edit give while being
 * set are not fed back into the model. ShowDialog opens the model on a method, sizes the window
 * and places it at the mouse, runs it modally, and then closes the model with the result. One
 * instance is made on first use and shared until DestroyEditRankMethodDialog frees it.
 */
#include "pages/rankings/EditRankMethodDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplReentryGuard.h"
#include "kpl/ui/kplNumberEdit.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowUtils.h"
#include "ranking/RankMethodsBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

namespace {

constexpr int MinDialogWidth = 260;

} // namespace

TEditRankMethodDialog::TEditRankMethodDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditRankMethodDialog");
    setWindowTitle("Edit Rank Method");
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    TitleLabel = new QLabel(this);
    TitleLabel->setObjectName("TitleLabel");
    TitleLabel->setTextFormat(Qt::PlainText);
    TitleLabel->setAlignment(Qt::AlignCenter);
    TitleLabel->setWordWrap(true);
    QFont bold = TitleLabel->font();
    bold.setBold(true);
    TitleLabel->setFont(bold);
    lay->addWidget(TitleLabel);
    PageControl = new QTabBar(this);
    PageControl->setObjectName("PageControl");
    // Tab indexes must match TrmEditType values, because currentChanged casts the index straight
    // to a type and Refresh selects the tab by FModel.Type().
    for (int i = 0; i < 3; ++i) {
        PageControl->addTab(EditPageCaptions[i]);
        PageControl->setTabToolTip(i, EditPageHints[i]);
    }
    lay->addWidget(PageControl);
    connect(PageControl, &QTabBar::currentChanged, this, [this](int i) {
        // QTabBar reports -1 when no tab is current.
        if (!FUpdating && i >= 0)
            SetupForType(static_cast<TrmEditType>(i));
    });

    auto* grid = new QGridLayout;
    static const char* const names[EditStepButtons] = {"P1", "P5", "P10", "P25",
                                                       "M1", "M5", "M10", "M25"};
    // The plus buttons (0–3) go in row 0 and the minus buttons (4–7) in row 2, in column i % 4,
    // with the value row between them in row 1. For example, button 6 (M10) lands in row 2, column
    // 2.
    for (int i = 0; i < EditStepButtons; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(names[i]);
        b->setMinimumWidth(44);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QSizePolicy keep = b->sizePolicy();
        // StepVisible hides steps that would leave the range. Keeping the space of a hidden button
        // stops the grid and the window from reflowing as the value nears a limit.
        keep.setRetainSizeWhenHidden(true);
        b->setSizePolicy(keep);
        connect(b, &QToolButton::clicked, this, [this, i] {
            FModel.PressStep(i);
            // Refresh shows the new value and which steps still fit.
            Refresh();
        });
        FButtons[static_cast<size_t>(i)] = b;
        grid->addWidget(b, i < 4 ? 0 : 2, i % 4);
    }
    cValue = new kpl::TkplNumberEdit(this);
    cValue->setObjectName("cValue");
    cValue->SetUndefinedText("?");
    cValue->SetUseMinValue(true);
    cValue->SetUseMaxValue(true);
    QFont big = cValue->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    cValue->setFont(big);
    connect(cValue, &kpl::TkplNumberEdit::ValueChanged, this, [this] {
        if (FUpdating)
            return;
        // ChangeTheValue clamps the typed number into range, and Refresh writes the clamped value
        // back into the field.
        FModel.ChangeTheValue(static_cast<int>(cValue->AsInteger()));
        Refresh();
    });
    V0 = new QToolButton(this);
    V0->setObjectName("V0");
    V100 = new QToolButton(this);
    V100->setObjectName("V100");
    connect(V0, &QToolButton::clicked, this, [this] {
        FModel.ChangeTheValue(0);
        Refresh();
    });
    connect(V100, &QToolButton::clicked, this, [this] {
        // On the weight page this sets 100. On the margin and poll pages V100Value is 0, which is
        // the value captioned "No Limit" or "Any Rank".
        FModel.ChangeTheValue(FModel.V100Value());
        Refresh();
    });
    auto* valueRow = new QHBoxLayout;
    valueRow->addWidget(V0);
    valueRow->addWidget(cValue, 1);
    valueRow->addWidget(V100);
    grid->addLayout(valueRow, 1, 0, 1, 4);
    lay->addLayout(grid);
    ValueLabel = new QLabel(this);
    ValueLabel->setObjectName("ValueLabel");
    ValueLabel->setTextFormat(Qt::PlainText);
    ValueLabel->setAlignment(Qt::AlignCenter);
    lay->addWidget(ValueLabel);
    cAutoUpdate = new QCheckBox("Auto update", this);
    cAutoUpdate->setObjectName("cAutoUpdate");
    cAutoUpdate->setChecked(true);
    // No Refresh is needed, because switching auto update leaves the shown value as it is.
    connect(cAutoUpdate, &QCheckBox::toggled, this, [this](bool on) { FModel.SetAutoUpdate(on); });
    lay->addWidget(cAutoUpdate);
    auto* buttons = new QHBoxLayout;
    OkBitBtn = new QPushButton("OK", this);
    OkBitBtn->setObjectName("OkBitBtn");
    OkBitBtn->setDefault(true);
    CancelBitBtn = new QPushButton("Cancel", this);
    CancelBitBtn->setObjectName("CancelBitBtn");
    connect(OkBitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(OkBitBtn);
    buttons->addWidget(CancelBitBtn);
    lay->addLayout(buttons);
    // This is only the starting width; ShowDialog widens the window to fit the tabs that are
    // shown.
    setFixedWidth(MinDialogWidth);
}

void TEditRankMethodDialog::SetupForType(TrmEditType type)
{
    FModel.SetupForType(type);
    Refresh();
}

void TEditRankMethodDialog::Refresh()
{
    const kpl::TReentryGuard guard(FUpdating);
    PageControl->setCurrentIndex(FModel.Type());
    // The upper limit first: a lower limit is only taken below it.
    cValue->SetMaxValue(FModel.Range().Max);
    cValue->SetMinValue(FModel.Range().Min);
    cValue->SetNumber(FModel.Value());
    for (int i = 0; i < EditStepButtons; ++i) {
        QToolButton* b = FButtons[static_cast<size_t>(i)];
        // The caption's sign comes from the button's half. For example, button 6 on the margin
        // page reads "-7".
        b->setText(QString(i < 4 ? "+" : "-") + QString::fromStdString(FModel.StepCaption(i)));
        b->setVisible(FModel.StepVisible(i));
    }
    V100->setText(QString::fromStdString(FModel.V100Caption()));
    V0->setText("0");
    V0->setVisible(FModel.V0Visible());
    ValueLabel->setText(QString::fromStdString(FModel.ValueLabel()));
}

bool TEditRankMethodDialog::ShowDialog(TRankMethod* aRankMethod, TrmEditType aType, bool isMethod)
{
    // The pointer is read before the work below, so the window centres where the user clicked.
    const QPoint mouse = QCursor::pos();
    FModel.Open(aRankMethod, aType, isMethod);
    {
        const kpl::TReentryGuard guard(FUpdating);
        // Only real changes: QTabBar forgets a pending layout of its tabs when told a visibility
        // that is already so, and then shows a newly visible tab without room.
        for (const TrmEditType type : {trmMov, TrmPollLimit})
            if (PageControl->isTabVisible(type) != FModel.PageVisible(type))
                PageControl->setTabVisible(type, FModel.PageVisible(type));
    }
    TitleLabel->setText(QString::fromStdString(FModel.Title()));
    // For a group's proxy, closing always counts as OK (see below), so Cancel would mislead.
    CancelBitBtn->setEnabled(isMethod);
    Refresh();
    // As wide as the shown pages need, so that no tab hides behind scroll arrows.
    PageControl->updateGeometry();
    const QMargins m = layout()->contentsMargins();
    // The width is the larger of 260 and the tab bar's wanted width plus the layout's side
    // margins.
    setFixedWidth(std::max(MinDialogWidth, PageControl->sizeHint().width() + m.left() + m.right()));
    adjustSize();
    // Centred on the mouse, frame and all, and kept on the screen.
    const QMargins frame = kpl::FrameMargins(this);
    const QSize outer = size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    // For example, with an outer size of 300×200 and the mouse at (1000,500), the top-left corner
    // goes to (850,400). BringControlIntoView then pulls the window back onto the screen if
    // needed.
    kpl::MoveFrameTo(this, mouse - QPoint(outer.width() / 2, outer.height() / 2));
    kpl::BringControlIntoView(this);
    // A group's proxy reports OK even when closed by the title bar's close button.
    const bool ok = exec() == QDialog::Accepted || !isMethod;
    FModel.Close(ok);
    return ok;
}

void TEditRankMethodDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The value field gets focus each time the window is shown, so typing edits the value at once.
    cValue->setFocus();
}

namespace {
TEditRankMethodDialog* TheEditor = nullptr;
} // namespace

TEditRankMethodDialog* EditRankMethodDialog()
{
    if (TheEditor == nullptr)
        TheEditor = new TEditRankMethodDialog(nullptr);
    return TheEditor;
}

void DestroyEditRankMethodDialog()
{
    kpl::FreeAndNil(TheEditor);
}

} // namespace zlv
