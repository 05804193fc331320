#include "kpl/ui/kplApplication.h"

#include "kpl/core/kplAppUtils.h"

#include <exception>

namespace kpl {

TkplApplication::TkplApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TkplApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException("An unexpected error occurred.");
    }
    return false;
}

void TkplApplication::ShowException(const std::string& text)
{
    ++FCaught;
    std::string caption = applicationDisplayName().toStdString();
    if (caption.empty())
        caption = "Error";
    try {
        // The message box runs its own event loop; an exception inside it is caught by
        // that loop's notify, so nothing escapes from here.
        MessageBoxDlg(text.empty() ? std::string("An unexpected error occurred.") : text, caption,
                      MB_OK | MB_ICONERROR);
    } catch (...) {
    }
}

} // namespace kpl
