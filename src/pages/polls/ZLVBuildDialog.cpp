/*
 * Shows the build options for the own poll and returns which action the user picked. The
 * constructor lays out a criteria group, the skip-weeks number edit, two check boxes and three
 * buttons. Each button stores its action in FPollAction before closing. BringUpZLVPollActionDialog
 * loads a TZLVBuildModel from the preferences and the saved configuration files into the controls
 * and runs the dialog modally. It then writes the controls back through the model into the
 * preferences, whichever button closed it, and returns FPollAction.
 */
#include "pages/polls/ZLVBuildDialog.h"

#include "kpl/ui/kplNumberEdit.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Preferences.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zlv {

// A shared instance pointer, cleared by the destructor when it points at the dialog being
// destroyed.
TZLVBuildDialog* ZLVBuildDialog = nullptr;

TZLVBuildDialog::TZLVBuildDialog(QWidget* parent) : QDialog(parent, Qt::Tool)
{
    setObjectName("ZLVBuildDialog");
    setWindowTitle("ZLV Rankings Build Defaults");
    auto* v = new QVBoxLayout(this);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setWordWrap(true);
    Label3->setText("ZLV Rankings are built on Sunday dates beginning with the Sunday after the "
                    "first game and ending with the Sunday before the Reference Date");
    v->addWidget(Label3);

    auto* group = new QGroupBox("Ranking Criteria Configuration", this);
    auto* g = new QVBoxLayout(group);
    rbUseConfig = new QRadioButton("Always build with...", group);
    rbUseConfig->setObjectName("rbUseConfig");
    rbUseConfig->setToolTip("Used a saved ranking configuration");
    ConfigNameList = new QComboBox(group);
    ConfigNameList->setObjectName("ConfigNameList");
    rbUseCurrent = new QRadioButton("Use current Ranking Methods", group);
    rbUseCurrent->setObjectName("rbUseCurrent");
    rbUseCurrent->setToolTip("These are the ranking methods as currently defined on the Ranking "
                             "Page");
    // Starts on "Use current Ranking Methods". BringUpZLVPollActionDialog overrides this from the
    // preferences before the dialog is shown.
    rbUseCurrent->setChecked(true);
    g->addWidget(rbUseConfig);
    g->addWidget(ConfigNameList);
    g->addWidget(rbUseCurrent);
    v->addWidget(group);

    auto* skip = new QHBoxLayout;
    skip->addWidget(new QLabel("Skip the first", this));
    cSkipNumber = new kpl::TkplNumberEdit(this);
    cSkipNumber->setObjectName("cSkipNumber");
    cSkipNumber->setToolTip("You may wish to skip a few weeks until teams have played several "
                            "games");
    cSkipNumber->SetDigits(0);
    // These bounds are the same ZLVSkipMin and ZLVSkipMax that TZLVBuildModel::SetSkipWeeks clamps
    // to.
    cSkipNumber->SetMinValue(ZLVSkipMin);
    cSkipNumber->SetUseMinValue(true);
    cSkipNumber->SetMaxValue(ZLVSkipMax);
    cSkipNumber->SetUseMaxValue(true);
    cSkipNumber->setFixedWidth(50);
    skip->addWidget(cSkipNumber);
    skip->addWidget(new QLabel("weeks", this));
    skip->addStretch(1);
    v->addLayout(skip);

    cDoZlvRankingToday = new QCheckBox("Always build a ranking on the Reference Date", this);
    cDoZlvRankingToday->setObjectName("cDoZlvRankingToday");
    cDoZlvRankingToday->setToolTip("Builds a ranking for the Ref Date even if it does not fall "
                                   "on a Sunday");
    cZLVShipPolls = new QCheckBox("Do not include post season rankings with little change", this);
    cZLVShipPolls->setObjectName("cZLVShipPolls");
    cZLVShipPolls->setToolTip("Skips post season rankings that don't change much");
    v->addWidget(cDoZlvRankingToday);
    v->addWidget(cZLVShipPolls);
    v->addStretch(1);

    auto* buttons = new QHBoxLayout;
    bExit = new QPushButton("Exit", this);
    bExit->setObjectName("bExit");
    bClear = new QPushButton("Clear", this);
    bClear->setObjectName("bClear");
    bBuild = new QPushButton("Build", this);
    bBuild->setObjectName("bBuild");
    buttons->addWidget(bExit);
    buttons->addStretch(1);
    buttons->addWidget(bClear);
    buttons->addWidget(bBuild);
    v->addLayout(buttons);
    // Exit rejects and reports rpaNothing. Clear and Build both accept and differ only in the
    // action they record.
    connect(bExit, &QPushButton::clicked, this, [this] {
        FPollAction = rpaNothing;
        reject();
    });
    connect(bClear, &QPushButton::clicked, this, [this] {
        FPollAction = rpaClear;
        accept();
    });
    connect(bBuild, &QPushButton::clicked, this, [this] {
        FPollAction = rpaBuild;
        accept();
    });
    resize(291, 413);
    kpl::AdjustFormOnCreate(this, true);
}

TZLVBuildDialog::~TZLVBuildDialog()
{
    // The pointer is only cleared if it still names this dialog, so another instance assigned to
    // it is left alone.
    if (ZLVBuildDialog == this)
        ZLVBuildDialog = nullptr;
}

TZLVPollAction TZLVBuildDialog::BringUpZLVPollActionDialog()
{
    TZLVBuildModel model;
    // Load puts "<None>" at index 0 ahead of the saved configuration names. An unknown stored name
    // therefore selects index 0.
    model.Load(*Prefs, SavedRankConfigurations());
    rbUseConfig->setChecked(model.UseConfig);
    rbUseCurrent->setChecked(!model.UseConfig);
    cSkipNumber->SetNumber(model.SkipWeeks);
    cDoZlvRankingToday->setChecked(model.DoToday);
    cZLVShipPolls->setChecked(model.SkipPollsWithLittleChange);
    ConfigNameList->clear();
    for (const std::string& name : model.ConfigNames)
        ConfigNameList->addItem(QString::fromStdString(name));
    ConfigNameList->setCurrentIndex(model.ConfigIndex);
    // As wide as its own check boxes' texts, in the font they have now.
    const QMargins m = layout()->contentsMargins();
    const int needed =
        std::max(cDoZlvRankingToday->sizeHint().width(), cZLVShipPolls->sizeHint().width()) +
        m.left() + m.right();
    setMinimumWidth(needed);
    if (width() < needed)
        resize(needed, height());
    // Only a dialog with a parent is centred, and it is centred over that parent's top-level
    // window.
    if (parentWidget())
        kpl::CenterControlOverControl(this, parentWidget()->window());

    // The action is reset before exec so that closing by any route without a button, such as
    // Escape or the title bar, returns rpaNothing.
    FPollAction = rpaNothing;
    exec();

    model.UseConfig = rbUseConfig->isChecked();
    // The typed value goes through SetSkipWeeks, which keeps it within 0 to 52.
    model.SetSkipWeeks(static_cast<int>(cSkipNumber->AsInteger()));
    model.DoToday = cDoZlvRankingToday->isChecked();
    model.SkipPollsWithLittleChange = cZLVShipPolls->isChecked();
    model.ConfigIndex = ConfigNameList->currentIndex();
    // The preferences are stored on every close, including Exit, so edits survive even when
    // nothing is built.
    model.Store(*Prefs);
    return FPollAction;
}

} // namespace zlv
