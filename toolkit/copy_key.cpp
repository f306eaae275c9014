#include "copy_key.h"

#include "control.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <algorithm>

namespace toolkit {

CopyKey::CopyKey(QWidget &window, ResultWatch &results, Words words,
                 std::function<void(const QString &)> tell)
    : words_(std::move(words)),
      tell_(std::move(tell))
{
    results.listen(
        [this](ResultChange change, const ShownResult &result) { follow(change, result); });
    auto *shortcut = new QShortcut(QKeySequence::Copy, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, [this] { copy(); });
}

void CopyKey::follow(ResultChange change, const ShownResult &result)
{
    std::erase_if(current_,
                  [&](const ShownResult &known) { return known.trigger == result.trigger; });
    if (change != ResultChange::Ended)
        current_.push_back(result);
}

void CopyKey::copy() const
{
    const auto shown = std::ranges::find_if(
        current_, [](const ShownResult &result) { return result.trigger->onShow(); });
    if (shown == current_.end()) {
        tell_(words_.nothingToCopyNotice);
        return;
    }
    QGuiApplication::clipboard()->setText(shown->text);
    tell_(words_.copiedNotice.arg(shown->spoken));
}

} // namespace toolkit
