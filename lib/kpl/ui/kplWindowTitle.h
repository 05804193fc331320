#pragma once
// Window titles made of user text.

#include <QString>

namespace kpl {

// The text as a window title that shows it as it stands: Qt takes "[*]" in a title for the
// place of the modified marker and drops it; doubled, it shows once.
inline QString LiteralWindowTitle(QString text)
{
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

} // namespace kpl
