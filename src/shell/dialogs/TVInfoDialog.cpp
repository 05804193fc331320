/*
 * Runs a dialog for editing the TV networks through FModel, built from the loaded season, the TV
 * info file and the TV folder. Each list row carries its TTV pointer, and the edit panel shows the
 * network the model currently shows. Every switch goes through SetTVData: StoreFields copies the
 * edits into the model, the model switches, and ShowFields refreshes the list texts and the panel.
 * Start must run before exec, and Finish saves afterwards, reporting any error. The window
 * placement is restored in the constructor and saved in the destructor.
 */
#include "shell/dialogs/TVInfoDialog.h"

#include "kpl/core/kplAppUtils.h"
#include "kpl/core/kplHooks.h"
#include "kpl/core/kplIniFile.h"
#include "kpl/core/kplIniSettings.h"
#include "kpl/core/kplLib.h"
#include "kpl/ui/kplGraphics.h"
#include "kpl/ui/kplListBox.h"
#include "kpl/ui/kplOpenDlg.h"
#include "kpl/ui/kplWindowPlace.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/AppFolders.h"
#include "shell/gu/GuiUtilities.h"
#include "shell/gu/MiniImages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zlv {

namespace {

using kpl::Q;

// Only the place is written: the size comes from a settings file edited by hand.
const kpl::TIniSettings<kpl::TPlacement>& TVInfoSettings()
{
    using S = kpl::TPlacement;
    // The defaults are top-left 0, 0 and a 460 by 340 size. The size is read but never written
    // back.
    static const auto table = kpl::TIniSettings<S>()
                                  .Int("Top", &S::Top, 0)
                                  .Int("Left", &S::Left, 0)
                                  .Int("Width", &S::Width, 460)
                                  .NotSaved()
                                  .Int("Height", &S::Height, 340)
                                  .NotSaved();
    return table;
}

} // namespace

TEditTVInfoDialog::TEditTVInfoDialog(TFBSeason* loadedSeason, QWidget* parent)
    : QDialog(parent), FModel(loadedSeason, TVInfoFileName(), GetTVDir())
{
    setObjectName("EditTVInfoDialog");
    setWindowTitle("Edit TV Information");

    auto* main = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    main->addLayout(body, 1);

    cTVList = new kpl::TkplListBox(this);
    cTVList->setObjectName("cTVList");
    QFont listFont = kpl::ProgramFont("Trebuchet MS");
    listFont.setPixelSize(kpl::GetScaledFontSize(13));
    cTVList->setFont(listFont);
    cTVList->setMinimumWidth(180);
    cTVList->OnGetItemColor = [](QWidget* sender, int, kpl::TOwnerDrawState state, QBrush& brush,
                                 QFont&, QColor& fontColor, std::uint8_t&, bool& chop,
                                 std::uint8_t& margin) {
        // Selected rows get a pale yellow background; the others get the palette's base brush. The
        // text is always black.
        brush = (state & kpl::odSelected)
                    ? QBrush(QColor(0xFF, 0xFF, 0xE0))
                    : sender->palette().brush(QPalette::Active, QPalette::Base);
        fontColor = Qt::black;
        margin = 29;
        chop = true;
    };
    cTVList->OnDrawItem = [](QWidget* s, int i, QPainter& p, const QRect& r,
                             kpl::TOwnerDrawState st) { GU->TVListBoxDrawItem(s, i, p, r, st); };
    body->addWidget(cTVList, 1);

    EditPanel = new QWidget(this);
    EditPanel->setObjectName("EditPanel");
    auto* grid = new QGridLayout(EditPanel);
    grid->addWidget(new QLabel("Name", EditPanel), 0, 0, 1, 3);
    cName = new QLineEdit(EditPanel);
    // Typed names are limited to kpl::MaxTypedNameLength characters.
    cName->setMaxLength(kpl::MaxTypedNameLength);
    cName->setObjectName("cName");
    grid->addWidget(cName, 1, 0, 1, 3);
    grid->addWidget(new QLabel("Graphic filename", EditPanel), 2, 0, 1, 3);
    cGraphicFilename = new QLineEdit(EditPanel);
    cGraphicFilename->setObjectName("cGraphicFilename");
    // Read-only, so the filename changes only through the "..." button or Clear.
    cGraphicFilename->setReadOnly(true);
    cGraphicFilename->setMinimumWidth(200);
    grid->addWidget(cGraphicFilename, 3, 0);
    cGetGraphicButton = new QToolButton(EditPanel);
    cGetGraphicButton->setObjectName("cGetGraphicButton");
    cGetGraphicButton->setText("...");
    cGetGraphicButton->setToolTip("Choose the network's picture");
    grid->addWidget(cGetGraphicButton, 3, 1);
    cClearTime = new QPushButton("Clear", EditPanel);
    cClearTime->setObjectName("cClearTime");
    cClearTime->setFlat(true);
    // Just wide enough for its text plus 16 pixels.
    cClearTime->setFixedWidth(cClearTime->fontMetrics().horizontalAdvance("Clear") + 16);
    grid->addWidget(cClearTime, 3, 2);
    Image = new QLabel(EditPanel);
    Image->setObjectName("Image");
    Image->setMinimumSize(64, 64);
    Image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(Image, 4, 0, 1, 3);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(0, 1);
    body->addWidget(EditPanel, 1);

    auto* bottom = new QHBoxLayout;
    cNew = new QPushButton("New", this);
    cNew->setObjectName("cNew");
    cDelete = new QPushButton("Delete", this);
    cDelete->setObjectName("cDelete");
    OKBtn = new QPushButton("OK", this);
    OKBtn->setObjectName("OKBtn");
    // OK is the only default button. New and Delete are not auto-default, so Enter never triggers
    // them by focus.
    OKBtn->setAutoDefault(false);
    OKBtn->setDefault(true); // Enter closes the editor
    cNew->setAutoDefault(false);
    cDelete->setAutoDefault(false);
    bottom->addWidget(cNew);
    bottom->addWidget(cDelete);
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    main->addLayout(bottom);

    // A network's new picture is loaded again on its next draw.
    FModel.OnImageChanged.Set(
        [](TTV* tv) {
            // The image cache may be absent; in that case nothing is refreshed.
            if (TVMiniImages)
                TVMiniImages->ImageHasChanged(tv);
        },
        this);
    // A pick goes through SetTVData, so edits to the network being left are stored first.
    connect(cTVList, &kpl::TkplListBox::ItemChosen, this, [this] {
        const int i = cTVList->ItemIndex();
        SetTVData(i < 0 ? nullptr : static_cast<TTV*>(cTVList->Objects(i)));
    });
    // textEdited fires only on user typing, not on SetEditTextNoChangeEvent. The row shows the
    // typed text at once, and ShowFields later resets each row to its network's stored name.
    connect(cName, &QLineEdit::textEdited, this, [this](const QString& text) {
        FModel.Name = text.toStdString();
        const int i = cTVList->ItemIndex();
        if (i >= 0)
            cTVList->item(i)->setText(text);
    });
    connect(cGetGraphicButton, &QToolButton::clicked, this, [this] { GetGraphicClick(); });
    connect(cClearTime, &QPushButton::clicked, this, [this] { ClearPictureClick(); });
    connect(cNew, &QPushButton::clicked, this, [this] { NewClick(); });
    connect(cDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // Restores the position and the hand-edited size.
    const kpl::TPlacement s = TVInfoSettings().Load(*kpl::GetAppIniFile(), EditTVInfoSection);
    kpl::RestoreWindowPlace(this, s);
    kpl::AdjustFormOnCreate(this, true);
}

TEditTVInfoDialog::~TEditTVInfoDialog()
{
    TVInfoSettings().Save(kpl::WindowPlace(this), *kpl::GetAppIniFile(), EditTVInfoSection);
}

void TEditTVInfoDialog::Start()
{
    // The order is: the model begins, the panel is emptied, the rows are filled, and the first row
    // is picked. An empty list leaves nothing selected.
    FModel.Begin();
    SetTVData(nullptr);
    FillList();
    SelectRow(0);
}

void TEditTVInfoDialog::FillList()
{
    cTVList->clear();
    for (TTV* tv : FModel.Rows())
        cTVList->AddObject(tv->Name(), tv);
}

void TEditTVInfoDialog::SelectRow(int row)
{
    // Out of range, including any row of an empty list, means no selection and an empty, disabled
    // panel.
    if (row < 0 || row >= cTVList->count()) {
        cTVList->SetItemIndex(-1);
        SetTVData(nullptr);
        return;
    }
    cTVList->SetItemIndex(row);
    SetTVData(static_cast<TTV*>(cTVList->Objects(row)));
}

void TEditTVInfoDialog::StoreFields()
{
    FModel.Name = cName->text().toStdString();
    FModel.GraphicText = cGraphicFilename->text().toStdString();
}

void TEditTVInfoDialog::SetTVData(TTV* tv)
{
    // Storing must come before switching, so the model receives the typed values of the network
    // being left, not those of the next one.
    StoreFields();
    FModel.SetTVData(tv);
    ShowFields();
}

void TEditTVInfoDialog::ShowFields()
{
    TTV* tv = FModel.Shown();
    // Every row shows its network's stored name (the one left included).
    for (int i = 0; i < cTVList->count(); ++i)
        if (auto* t = static_cast<TTV*>(cTVList->Objects(i)))
            cTVList->item(i)->setText(Q(t->Name()));
    const bool shown = tv != nullptr;
    // The panel and Delete are enabled only while a network is shown.
    kpl::SetAllControlsEnabled(EditPanel, shown);
    cDelete->setEnabled(shown);
    kpl::SetEditTextNoChangeEvent(cName, FModel.Name);
    if (shown) {
        // LoadGifImage fills both the picture and the filename edit.
        GU->LoadGifImage(Image, tv->Graphic(), cGraphicFilename);
    } else {
        cGraphicFilename->clear();
        Image->clear();
    }
}

void TEditTVInfoDialog::PictureChosen(const std::string& fileName)
{
    if (!FModel.Shown())
        return;
    GU->LoadGifImage(Image, fileName, cGraphicFilename);
    // The picture is loaded first, so StoreFields picks up the filename LoadGifImage placed in the
    // edit. GetTVData then takes the fields, and the viewport update redraws the rows.
    StoreFields();
    FModel.GetTVData();
    cTVList->viewport()->update();
}

void TEditTVInfoDialog::GetGraphicClick()
{
    std::string fileName;
    // Browses the TV folder for .gif files. Cancelling changes nothing.
    if (kpl::BOpenFile(fileName, GetTVDir(), "*.gif", "Open", false, ".gif"))
        PictureChosen(fileName);
}

void TEditTVInfoDialog::ClearPictureClick()
{
    if (!FModel.Shown())
        return;
    // Like PictureChosen with no file: the edit is emptied before StoreFields, so the model
    // receives an empty graphic text.
    Image->clear();
    cGraphicFilename->clear();
    StoreFields();
    FModel.GetTVData();
    cTVList->viewport()->update();
}

void TEditTVInfoDialog::NewClick()
{
    // Stores the current edits before the model adds a network. The new row is appended, selected,
    // and then shown with its name selected for typing.
    StoreFields();
    TTV* tv = FModel.NewTV();
    cTVList->AddObject(tv->Name(), tv);
    cTVList->SetItemIndex(cTVList->count() - 1);
    ShowFields();
    cName->setFocus();
    cName->selectAll();
}

void TEditTVInfoDialog::DeleteClick()
{
    if (!FModel.Shown())
        return;
    StoreFields();
    bool deleted = false;
    const int next = FModel.DeleteShown(deleted);
    // Nothing changes when the model declines the deletion.
    if (!deleted)
        return;
    // The model shows the network now at that row.
    FillList();
    // next is the row index returned by DeleteShown, selected in the rebuilt list.
    cTVList->SetItemIndex(next);
    ShowFields();
}

void TEditTVInfoDialog::accept()
{
    // OK flushes the last edits through SetTVData(nullptr) before closing.
    SetTVData(nullptr);
    QDialog::accept();
}

void TEditTVInfoDialog::closeEvent(QCloseEvent* event)
{
    // The close button flushes the edits the same way.
    SetTVData(nullptr);
    QDialog::closeEvent(event);
}

void EditTVInformation(TFBSeason* loadedSeason, QWidget* parent)
{
    TEditTVInfoDialog dlg(loadedSeason, parent);
    dlg.Start();
    dlg.exec();
    std::string error;
    // Finish runs after exec, however the dialog ended. Its error text is appended to the message.
    if (!dlg.Model().Finish(error))
        kpl::MessageBoxDlg("The TV information could not be saved to " + dlg.Model().FileName() +
                               ": " + error + ".",
                           "Edit TV Information", kpl::MB_OK | kpl::MB_ICONERROR);
}

} // namespace zlv
