/*
 * Compares a test's text with a checked-in golden file under GOLDEN_DIR and returns an empty
 * string on a match, or else a message naming a missing file or the first line that differs. On a
 * difference, the actual text is saved first so it can be looked at.
 */
#include "golden.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace support {

QString goldenDifference(const QString &actual, const QString &name)
{
    // GOLDEN_DIR is a string literal joined to "/" at compile time, so `name` is relative to that
    // folder.
    QFile golden(QStringLiteral(GOLDEN_DIR "/") + name);
    if (!golden.open(QIODevice::ReadOnly))
        return QStringLiteral("golden text %1 missing").arg(golden.fileName());
    const QString expected = QString::fromUtf8(golden.readAll());
    if (actual == expected)
        return {};

    // completeBaseName drops only the last suffix, so "board.txt" gives "board.actual.txt" in the
    // current working folder. A failed open is ignored, and the message names the path anyway.
    QFile out(QFileInfo(name).completeBaseName() + QStringLiteral(".actual.txt"));
    if (out.open(QIODevice::WriteOnly))
        out.write(actual.toUtf8());
    const QStringList actualLines = actual.split(u'\n');
    const QStringList expectedLines = expected.split(u'\n');
    qsizetype line = 0;
    while (line < std::min(actualLines.size(), expectedLines.size())
           && actualLines[line] == expectedLines[line])
        ++line;
    return QStringLiteral(
               "%1, line %2 differs\n  golden: %3\n  actual: %4\n(actual text written to "
               "%5)")
        .arg(name)
        .arg(line + 1)
        .arg(expectedLines.value(line), actualLines.value(line), QFileInfo(out).absoluteFilePath());
}

} // namespace support
