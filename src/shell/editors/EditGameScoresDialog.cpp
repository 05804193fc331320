/*
 * Builds and runs the score editor window. Three panels hold the team names, their logos and the
 * two number fields; the outer panel shows through as a frame in the home team's colour. A hidden
 * notice sits below, and signals connect the fields to TEditGameScoresModel. EditScores opens a
 * model session, lays the window out for the game, centres the active field on the grid cell and
 * runs the window modally. Each field's ValueChanged goes through ScoreChangeValue to the model's
 * Commit, whose result closes the window, moves the focus or shows the notice. An event filter
 * stops Enter and focus changes from carrying a refused value away, and done stops the model from
 * reacting while the window closes.
 */
#include "shell/editors/EditGameScoresDialog.h"

#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplNumberEdit.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Game.h"
#include "season/MiscUtils.h"
#include "season/Preferences.h"
#include "season/Team.h"
#include "shell/gu/MiniImages.h"
#include "shell/views/PageControls.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace zlv {

// The destructor clears this when it points at the instance being destroyed.
TEditGameScoresDialog* EditGameScoresDialog = nullptr;

namespace {

// ClientHeight is the window height without the notice. Border is the inset of the two inner
// panels within Panel3, so the home colour shows as a frame of that width.
constexpr int ClientHeight = 81;
constexpr int Border = 4;
constexpr int EditLeft = 8;
constexpr int EditWidth = 49;
constexpr int EditHeight = 25;
constexpr int LogoColumn = 33;
const QColor PanelColor(0xEE, 0xEE, 0xEE);
const QColor MessageColor(0xC0, 0, 0);
const QColor MoneyGreen(0xC0, 0xDC, 0xC0);

// A plain panel that fills itself with its colour.
class TColorPanel : public QWidget
{
public:
    using QWidget::QWidget;
    void SetColor(const QColor& c)
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, c);
        setPalette(p);
        // Without auto-fill a plain QWidget does not paint its Window colour.
        setAutoFillBackground(true);
    }
};

// The logo box; its owner paints it.
class TPaintBox : public QWidget
{
public:
    TPaintBox(QWidget* parent, std::function<void(QWidget*)> paint)
        : QWidget(parent), FPaint(std::move(paint))
    {
    }

protected:
    // Painting is handed to the owner's function, so PaintLogos draws here with the current game's
    // teams.
    void paintEvent(QPaintEvent*) override { FPaint(this); }

private:
    std::function<void(QWidget*)> FPaint;
};

QColor TeamColor(const TTeam* team)
{
    return kpl::ToQColor(team ? team->GetColors(0) : kpl::TColor(0));
}

void SetLabelTeam(QLabel* label, const TTeam* team)
{
    label->setText(team ? QString::fromStdString(team->DisplayName(dtName)) : QString());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, TeamColor(team));
    label->setPalette(p);
    label->adjustSize();
}

} // namespace

TEditGameScoresDialog::TEditGameScoresDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditGameScoresDialog");
    // Frameless and kept on top so it sits over the grid cell; modal so exec in EditScores waits
    // for the user.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    resize(246, ClientHeight);

    auto* p3 = new TColorPanel(this);
    p3->setObjectName("Panel3");
    Panel3 = p3;
    auto* p1 = new TColorPanel(Panel3);
    p1->setObjectName("Panel1");
    p1->SetColor(PanelColor);
    Panel1 = p1;
    auto* p2 = new TColorPanel(Panel3);
    p2->setObjectName("Panel2");
    p2->SetColor(PanelColor);
    Panel2 = p2;

    PaintBox = new TPaintBox(Panel1, [this](QWidget* box) { PaintLogos(box); });
    PaintBox->setObjectName("PaintBox");

    QFont labelFont = kpl::ProgramFont("Trebuchet MS");
    labelFont.setPixelSize(kpl::GetScaledFontSize(15));
    labelFont.setBold(true);
    QFont editFont = kpl::ProgramFont("Courier New");
    editFont.setPixelSize(kpl::GetScaledFontSize(15));
    editFont.setBold(true);
    // Index 0 builds the visitor's label and field, index 1 the home team's; FScores keeps that
    // order, so the indexes match the model's VisitorField and HomeField.
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(Panel1);
        label->setObjectName(i == 0 ? "Label1" : "Label2");
        label->setTextFormat(Qt::PlainText);
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (i == 0 ? Label1 : Label2) = label;

        auto* edit = new kpl::TkplNumberEdit(Panel2);
        edit->setObjectName(i == 0 ? "cVScore" : "cHScore");
        SetHint(edit, i == 0 ? "Visitor's score" : "Home team's score");
        edit->setFont(editFont);
        edit->SetAlignment(Qt::AlignRight);
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, MoneyGreen);
        edit->setPalette(p);
        edit->SetDigits(0);
        edit->SetMinValue(0);
        edit->SetUseMinValue(true);
        // No upper limit in the field: a value above the highest score is refused, not
        // changed into another number.
        edit->setProperty("tag", i);
        // Layout puts the labels at the same y values, 11 and 39, so each name lines up with its
        // field.
        edit->setGeometry(EditLeft, i == 0 ? 11 : 39, EditWidth, EditHeight);
        // Each lambda captures its own index, so ScoreChangeValue knows which field committed.
        connect(edit, &kpl::TkplNumberEdit::ValueChanged, this, [this, i] { ScoreChangeValue(i); });
        edit->installEventFilter(this);
        // Typing again in a field hides the notice at once.
        connect(edit, &QLineEdit::textEdited, this, [this] {
            if (cMessage->isVisible())
                ShowRefusal(false);
        });
        (i == 0 ? cVScore : cHScore) = edit;
        FScores[static_cast<std::size_t>(i)] = edit;
    }
    cMessage = new QLabel(QString::fromUtf8(ScoreTooHighText), Panel3);
    cMessage->setObjectName("cMessage");
    QFont messageFont = kpl::ProgramFont("Trebuchet MS");
    messageFont.setPixelSize(kpl::GetScaledFontSize(12));
    messageFont.setBold(true);
    cMessage->setFont(messageFont);
    cMessage->setAlignment(Qt::AlignCenter);
    cMessage->setWordWrap(true);
    cMessage->setAutoFillBackground(true);
    QPalette mp = cMessage->palette();
    mp.setColor(QPalette::Window, PanelColor);
    mp.setColor(QPalette::WindowText, MessageColor);
    cMessage->setPalette(mp);
    cMessage->hide();
    kpl::AdjustFormOnCreate(this, false);
}

TEditGameScoresDialog::~TEditGameScoresDialog()
{
    if (EditGameScoresDialog == this)
        EditGameScoresDialog = nullptr;
}

// The labels are filled and sized first, because their widths set the panel width. Example: names
// 90 and 120 px wide with pictures on give panel1Width = 120 + 8 + 33 = 161 and clientWidth = 161
// + 8 + 49 + 16 = 234.
void TEditGameScoresDialog::Layout(const TGame& game)
{
    const bool pictures = Prefs->UseImages;
    SetLabelTeam(Label1, game.Visitor());
    SetLabelTeam(Label2, game.HomeTeam());
    const int labelWidth = std::max(Label1->width(), Label2->width());
    const int panel1Width = labelWidth + 8 + (pictures ? LogoColumn : 0);
    const int clientWidth = panel1Width + EditLeft + EditWidth + 16;
    FClientWidth = clientWidth;
    // Kept so ShowRefusal can shrink back to this width after widening.
    setFixedSize(clientWidth, ClientHeight);
    Panel3->setGeometry(0, 0, clientWidth, ClientHeight);
    // Panel3 shows through the Border gap around the inner panels, framing them in the home team's
    // colour.
    static_cast<TColorPanel*>(Panel3)->SetColor(TeamColor(game.HomeTeam()));
    const int inner = ClientHeight - 2 * Border;
    Panel1->setGeometry(Border, Border, panel1Width, inner);
    Panel2->setGeometry(Border + panel1Width, Border, clientWidth - 2 * Border - panel1Width,
                        inner);
    PaintBox->setVisible(pictures);
    PaintBox->setGeometry(0, 0, 31, inner);
    // Each name level with its field.
    const int labelLeft = pictures ? LogoColumn : 0;
    Label1->setGeometry(labelLeft, 11, labelWidth + 4, EditHeight);
    Label2->setGeometry(labelLeft, 39, labelWidth + 4, EditHeight);
    // Every layout starts with the notice hidden and the window at its base size.
    ShowRefusal(false);
}

bool TEditGameScoresDialog::Refused(int field) const
{
    const kpl::TkplNumberEdit* edit = FScores[static_cast<std::size_t>(field)];
    // An empty field is passed as having no value, so it is never refused.
    return TEditGameScoresModel::Refuses(edit->Number(), !edit->Undefined());
}

void TEditGameScoresDialog::ShowRefusal(bool show)
{
    // Below the fields, inside the frame, on one line (the window widens to the right for
    // it); the fields stay where they are.
    const int textWidth = cMessage->fontMetrics().horizontalAdvance(cMessage->text());
    // Example: FClientWidth 234 and a notice 250 px wide give clientWidth = max(234, 250 + 8 + 8)
    // = 266.
    const int clientWidth =
        show ? std::max(FClientWidth, textWidth + 2 * Border + 8) : FClientWidth;
    const int messageHeight = show ? std::max(cMessage->heightForWidth(clientWidth - 2 * Border),
                                              cMessage->fontMetrics().height()) +
                                         4
                                   : 0;
    // The notice starts at ClientHeight - Border, just below the inner panels, and the window and
    // Panel3 grow by its height. Hiding uses height 0, which returns the window to its base size.
    cMessage->setGeometry(Border, ClientHeight - Border, clientWidth - 2 * Border, messageHeight);
    cMessage->setVisible(show);
    setFixedSize(clientWidth, ClientHeight + messageHeight);
    Panel3->setGeometry(0, 0, clientWidth, ClientHeight + messageHeight);
}

void TEditGameScoresDialog::PaintLogos(QWidget* box)
{
    const TGame* game = FModel.Game();
    // Nothing is drawn outside a session or without the mini images.
    if (!game || !TeamMiniImages)
        return;
    QPainter painter(box);
    // Each logo level with its team's name and field.
    TeamMiniImages->DrawImage(game->Visitor(), 25, false, QRect(4, Label1->y(), 25, 25), painter);
    TeamMiniImages->DrawImage(game->HomeTeam(), 25, false, QRect(4, Label2->y(), 25, 25), painter);
}

bool TEditGameScoresDialog::EditScores(const QRect& cellRect, bool isVisitor, TGame* aGame)
{
    // Turned off before the fields are filled, so values they commit while being set are ignored
    // until showEvent turns editing on.
    FModel.SetEditing(false);
    if (!FModel.Open(aGame, isVisitor))
        return false;
    Layout(*aGame);
    for (int i = 0; i < 2; ++i) {
        kpl::TkplNumberEdit* edit = FScores[static_cast<std::size_t>(i)];
        const int score = FModel.StartScore(i);
        // A start score of -1 shows as 0 marked undefined, so the field shows no value.
        edit->SetNumber(score < 0 ? 0 : score);
        edit->SetUndefined(score < 0);
    }
    // The active field's middle on the cell's middle.
    kpl::TkplNumberEdit* active = FScores[static_cast<std::size_t>(FModel.ActiveField())];
    const QPoint fieldOffset = active->mapTo(this, QPoint(0, 0));
    // Example: a cell at x 300 that is 40 wide, a field offset of 12 and a field 49 wide give left
    // = 300 - 12 + (20 - 24) = 284. The field's middle is then at 284 + 12 + 24 = 320, the cell's
    // middle.
    const int left =
        cellRect.left() - fieldOffset.x() + ((cellRect.width() + 1) / 2 - active->width() / 2);
    const int top =
        cellRect.top() - fieldOffset.y() + ((cellRect.height() + 1) / 2 - active->height() / 2);
    move(left, top);
    kpl::BringControlIntoView(this);
    // Cleared so an Enter decision left over from an earlier session cannot close this one.
    FCloseOnEnter = false;
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        MU.PlaySound("ScoreEdit");
    else
        FModel.Restore();
    FModel.Close();
    return ok;
}

void TEditGameScoresDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const int active = FModel.ActiveField();
    FScores[static_cast<std::size_t>(1 - active)]->setFocus();
    FScores[static_cast<std::size_t>(active)]->setFocus();
    // Commits count only from here on, after the window is shown and focused, so the focus changes
    // above are ignored by ScoreChangeValue and the event filter.
    FModel.SetEditing(true);
}

bool TEditGameScoresDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Any watched object other than the home field counts as the visitor field.
    const int field = watched == cHScore ? 1 : 0;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A refused value is neither committed nor does it close the window.
            if (FModel.Editing() && Refused(field)) {
                ShowRefusal(true);
                return true;
            }
            // Judged before the field commits this key's value.
            FCloseOnEnter = FModel.Editing() && FModel.EnterCloses();
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving a field that holds a refused value: it commits nothing and gets the focus
        // back (not when the window itself goes away or the field's own menu opens).
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (FModel.Editing() && Refused(field) && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason) {
            // Deferred to the next turn of the event loop so the focus change finishes first. The
            // lambda checks again, because the window may have closed or the value may have
            // changed in the meantime.
            QTimer::singleShot(0, this, [this, field] {
                if (!FModel.Editing() || !isVisible() || !Refused(field))
                    return;
                FScores[static_cast<std::size_t>(field)]->setFocus();
                ShowRefusal(true);
            });
        }
    }
    // Events not consumed above still reach the field.
    return QDialog::eventFilter(watched, event);
}

void TEditGameScoresDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Whether to close was decided in the filter before the field committed; by now that
        // commit may already have closed the window, hence the visibility check.
        if (FCloseOnEnter && isVisible())
            accept();
        // Cleared every time, so each Enter needs a fresh decision from the filter.
        FCloseOnEnter = false;
        return;
    }
    QDialog::keyPressEvent(event); // Escape: Cancel
}

void TEditGameScoresDialog::done(int result)
{
    // Nothing the fields commit while the window goes away counts.
    FModel.SetEditing(false);
    QDialog::done(result);
}

void TEditGameScoresDialog::ScoreChangeValue(int field)
{
    // Commits made outside a session, such as those while EditScores fills the fields, are
    // ignored.
    if (!FModel.Editing())
        return;
    kpl::TkplNumberEdit* edit = FScores[static_cast<std::size_t>(field)];
    switch (FModel.Commit(field, edit->AsInteger(), !edit->Undefined())) {
    case TScoreCommit::CloseOK:
        // A first entry has just received its second score.
        accept();
        break;
    case TScoreCommit::FocusOther:
        // 1 - field picks the other index.
        FScores[static_cast<std::size_t>(1 - field)]->setFocus();
        break;
    case TScoreCommit::Refused:
        ShowRefusal(true);
        break;
    case TScoreCommit::None:
        break;
    }
}

} // namespace zlv
