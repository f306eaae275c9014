/*
 * Formats failure messages and the program's title, and shows failures in a message box.
 */
#include "error_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace toolkit {

QString errorBoxText(const QString &message)
{
    // For example, "Disk full" becomes "Disk full.", while "Stopped!" stays as it is, since '!'
    // sorts before '.'.
    if (message.isEmpty() || message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}

QString taskbarTitle(const QString &programFilePath)
{
    QString name = QFileInfo(programFilePath).fileName();
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    // "/opt/x/REPORT.TAR" is cut to "REPORT", which gives "Report".
    return name.left(1) + name.mid(1).toLower();
}

void MessageErrorBox::show(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Blocks until the user presses OK.
    box.exec();
}

} // namespace toolkit
