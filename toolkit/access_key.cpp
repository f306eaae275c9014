/*
 * Reads a caption's access-key marks the way Qt does, both to strip them for display and to find
 * the marked key.
 */
#include "access_key.h"

#include <QKeySequence>

namespace toolkit {

QString shownCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Each "&" is dropped and the character after it is kept, so "&&x" shows as "&x"; a
        // trailing "&" ends the loop and adds nothing.
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        shown += caption[i];
    }
    return shown;
}

Qt::Key accessKey(const QString &caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    // A caption that marks no character gives an empty sequence, which is returned as Key 0.
    return mnemonic.isEmpty() ? Qt::Key(0) : mnemonic[0].key();
}

} // namespace toolkit
