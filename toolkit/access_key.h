#pragma once

#include <QString>
#include <Qt>

namespace toolkit {

// A caption's access-key mark, read as Qt reads it where it draws a caption with
// Qt::TextShowMnemonic and where a button takes its shortcut from its text: "&x" marks x as the
// access key and shows x underlined, "&&" shows one "&", and a "&" at the end shows nothing.

// The caption as it is shown: without its marks.
QString shownCaption(const QString &caption);

// The key that, with Alt, presses the control of this caption: the first marked character, upper
// case. None (0) when the caption marks none.
Qt::Key accessKey(const QString &caption);

} // namespace toolkit
