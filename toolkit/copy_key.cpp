/*
 * Binds the standard Copy key to the window. Each press copies the result now on show to the
 * clipboard, or reports that none is on show.
 */
#include "copy_key.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace toolkit {

CopyKey::CopyKey(QWidget &window, const ResultWatch &results, Words words,
                 std::function<void(const QString &)> tell)
    : results_(results),
      words_(std::move(words)),
      tell_(std::move(tell))
{
    auto *shortcut = new QShortcut(QKeySequence::Copy, &window);
    // Fires while the window is active, whichever of its widgets has the focus; the window owns
    // the shortcut as its Qt parent.
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, [this] { copy(); });
}

void CopyKey::copy() const
{
    const ShownResult *shown = results_.onShow();
    if (!shown) {
        tell_(words_.nothingToCopyNotice);
        return;
    }
    // The clipboard gets the result's text, while the notice quotes its spoken form.
    QGuiApplication::clipboard()->setText(shown->text);
    tell_(words_.copiedNotice.arg(shown->spoken));
}

} // namespace toolkit
