/*
 * Builds the about dialog in code and runs it. The window splits into a white left panel with the
 * logo and a right panel. The right panel holds the name picture, a stacked widget and a row of
 * buttons. The checkable Credits button switches the stack between the about page and the credits
 * page. AboutVersionText supplies the version line and the preferences supply the web-site link.
 * ShowAboutBox runs the dialog modally between GU's ShowForm and CloseForm.
 */
#include "shell/app/AboutBox.h"

#include "kpl/core/VerInfo.h"
#include "kpl/core/kplAppUtils.h"
#include "kpl/ui/kplWindowUtils.h"
#include "season/Preferences.h"
#include "shell/app/ProductArt.h"
#include "shell/gu/GuiUtilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace zlv {

QString AboutVersionText()
{
    // If reading the version record throws, both strings stay empty and the text reads "Version
    // (build )" instead of the dialog failing.
    std::string version;
    std::string build;
    try {
        kpl::TVerInfoRes info;
        info.GetVersionAndBuild(version, build);
    } catch (const std::exception&) {
    }
    return QString("Version %1 (build %2)")
        .arg(QString::fromStdString(version), QString::fromStdString(build));
}

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle("About Football Zolvane");
    // With only the title and close hints, the dialog gets no minimise or maximise buttons.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* main = new QHBoxLayout(this);
    // Zero margins and spacing let the white left panel reach the dialog's edges.
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);

    auto* leftPanel = new QWidget(this);
    leftPanel->setObjectName("LeftPanel");
    leftPanel->setAutoFillBackground(true);
    // The same white palette is reused for the header label below. Automatic background filling is
    // needed, or the Window colour is never painted.
    QPalette white = leftPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    leftPanel->setPalette(white);
    auto* left = new QVBoxLayout(leftPanel);
    auto* image1 = new QLabel(leftPanel);
    image1->setObjectName("Image1");
    image1->setPixmap(ProductLogo(120, 136));
    left->addWidget(image1);
    left->addStretch();
    main->addWidget(leftPanel);

    auto* rightPanel = new QWidget(this);
    auto* right = new QVBoxLayout(rightPanel);
    auto* header = new QLabel(rightPanel);
    header->setObjectName("Image2");
    header->setAlignment(Qt::AlignCenter);
    header->setPixmap(ProductNamePicture(300, 48));
    header->setAutoFillBackground(true);
    header->setPalette(white);
    right->addWidget(header);

    PageControl = new QStackedWidget(rightPanel);
    PageControl->setObjectName("PageControl");
    tsAbout = new QWidget(PageControl);
    tsAbout->setObjectName("tsAbout");
    auto* about = new QVBoxLayout(tsAbout);
    cVersion = new QLabel(AboutVersionText(), tsAbout);
    cVersion->setObjectName("cVersion");
    QFont vf = cVersion->font();
    vf.setBold(true);
    cVersion->setFont(vf);
    cCRLabel = new QLabel(
        "Copyright \u00A9 2026 the Football Zolvane developers. This program keeps and ranks "
        "one American-football season at a time.",
        tsAbout);
    cCRLabel->setObjectName("cCRLabel");
    cCRLabel->setWordWrap(true);
    // Prefs must exist when the dialog is built; the address is read once, at construction.
    const std::string site = Prefs->WebSite;
    WebSiteLabel = new QLabel(tsAbout);
    WebSiteLabel->setObjectName("WebSiteLabel");
    WebSiteLabel->setTextFormat(Qt::RichText);
    WebSiteLabel->setOpenExternalLinks(true);
    if (!site.empty()) {
        // Escaping keeps characters such as & or quotes from breaking the anchor markup. Both %1
        // places get the same escaped text, so the link target and the visible text match.
        const QString s = QString::fromStdString(site).toHtmlEscaped();
        WebSiteLabel->setText(QString("<a href=\"%1\">%1</a>").arg(s));
    } else {
        // With no address, the label is hidden, so the about page shows no empty line or dead
        // link.
        WebSiteLabel->hide();
    }
    about->addWidget(cVersion);
    about->addWidget(cCRLabel);
    about->addWidget(WebSiteLabel);
    about->addStretch();

    tsCredits = new QWidget(PageControl);
    tsCredits->setObjectName("tsCredits");
    auto* credits = new QVBoxLayout(tsCredits);
    const struct
    {
        const char* role;
        const char* name;
        const char* url;
    } lines[] = {
        {"Graphs", "Qt Charts", "https://doc.qt.io/qt-6/qtcharts-index.html"},
        {"Grids", "Qt Widgets", "https://doc.qt.io/qt-6/qtwidgets-index.html"},
        {"Trees", "Qt Widgets", "https://doc.qt.io/qt-6/qtreeview.html"},
        {"Build", "CMake and Ninja", "https://cmake.org"},
        {"Help", "Qt", "https://www.qt.io"},
        {"Tests", "GoogleTest", "https://github.com/google/googletest"},
        {"Compiler", "GCC", "https://gcc.gnu.org"},
    };
    for (const auto& l : lines) {
        auto* label = new QLabel(tsCredits);
        label->setTextFormat(Qt::RichText);
        label->setOpenExternalLinks(true);
        // One multi-argument arg call fills %1, %2 and %3 in a single pass: the role is the
        // prefix, the URL the link target and the name the visible text.
        label->setText(QString("%1: <a href=\"%2\">%3</a>").arg(l.role, l.url, l.name));
        credits->addWidget(label);
    }
    credits->addStretch();
    PageControl->addWidget(tsAbout);
    PageControl->addWidget(tsCredits);
    // Starting on the about page matches the Credits button's initial unchecked state.
    PageControl->setCurrentWidget(tsAbout);
    // Stretch factor 1 gives the stacked pages all the spare height, above the button row.
    right->addWidget(PageControl, 1);

    auto* buttons = new QHBoxLayout();
    cCredits = new QPushButton("Credits", rightPanel);
    cCredits->setObjectName("cCredits");
    cCredits->setCheckable(true);
    cCredits->setToolTip("Products used in the creation of Football Zolvane");
    OKBtn = new QPushButton("OK", rightPanel);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    buttons->addWidget(cCredits);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    right->addLayout(buttons);
    main->addWidget(rightPanel, 1);

    // Toggled fires on each change of checked state, so pressing Credits again returns to the
    // about page.
    connect(cCredits, &QPushButton::toggled, this,
            [this](bool down) { PageControl->setCurrentWidget(down ? tsCredits : tsAbout); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    // The initial 470 by 260 size is set before kpl's form adjustment and the centring over the
    // parent's top-level window.
    resize(470, 260);
    kpl::AdjustFormOnCreate(this, true);
    if (parent)
        kpl::CenterControlOverControl(this, parent->window());
}

void ShowAboutBox(QWidget* parent)
{
    // The dialog lives on the stack: exec blocks until it closes, and it is destroyed when the
    // function returns.
    TAboutBox box(parent);
    // Modal before it is shown (with the opening animation): exec() does not make a window
    // that is already visible modal.
    box.setWindowModality(Qt::ApplicationModal);
    GU->ShowForm(&box);
    box.exec();
    // CloseForm runs only after exec has returned, so it always sees a dialog that is already
    // closed.
    GU->CloseForm(&box);
}

} // namespace zlv
