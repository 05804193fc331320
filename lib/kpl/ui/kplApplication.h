#pragma once
// The program's application object: catches, in one place, any exception that escapes an
// event handler, shows it in the message box and lets the program go on.

#include <QApplication>

#include <string>

namespace kpl {

class TkplApplication : public QApplication
{
    Q_OBJECT

public:
    TkplApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // How many exceptions were caught and shown so far.
    int CaughtCount() const { return FCaught; }

private:
    void ShowException(const std::string& text);

    int FCaught = 0;
};

} // namespace kpl
