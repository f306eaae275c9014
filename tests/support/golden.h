#pragma once

#include <QString>

namespace support {

// Compares `actual` with the checked-in golden text `name` (in tests/golden/). Empty if they are
// the same; otherwise the first line that differs, after the actual text has been written to
// NAME.actual.txt (NAME without its .txt) in the current folder, to be reviewed and copied over the
// golden file when the change is intended.
QString goldenDifference(const QString &actual, const QString &name);

} // namespace support
