#pragma once
// The about box (Help > "About Football Zolvane"): product name and logo, version and build,
// the copyright line, the web site (setting "WebSite" of section "Program"; no link when
// empty), and on a second page the products used to build the program.

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

namespace zlv {

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);

private:
    QLabel* cVersion = nullptr;
    QLabel* cCRLabel = nullptr;
    QLabel* WebSiteLabel = nullptr;
    QStackedWidget* PageControl = nullptr;
    QWidget* tsAbout = nullptr;
    QWidget* tsCredits = nullptr;
    QPushButton* cCredits = nullptr;
    QPushButton* OKBtn = nullptr;
};

// "Version 1.0.0 (build 1)" from the program's version record.
QString AboutVersionText();

// Creates the about box, shows it modally and frees it.
void ShowAboutBox(QWidget* parent);

} // namespace zlv
