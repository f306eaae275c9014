#include "copy_key.h"

#include "control.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

// A control whose showing makes the captions of its sources worth copying.
struct Copied {
    const TControl *trigger;
    std::vector<TControl *> sources;
};

std::vector<TControl *> sourcesOf(const TControl &trigger, std::span<TControl *const> controls)
{
    return rowsNamed(controls, trigger.Copies(), trigger, "copies");
}

QString joined(const std::vector<TControl *> &sources, const QString &forEmpty)
{
    QString text;
    for (const TControl *source : sources)
        text += source->Caption().isEmpty() ? forEmpty : source->Caption();
    return text;
}

std::vector<Copied> copiedOf(std::span<TControl *const> controls)
{
    std::vector<Copied> copied;
    for (const TControl *control : controls) {
        Copied entry {control, sourcesOf(*control, controls)};
        if (!entry.sources.empty())
            copied.push_back(std::move(entry));
    }
    return copied;
}

} // namespace

QString copiedText(const TControl &trigger, std::span<TControl *const> controls,
                   const QString &forEmpty)
{
    return joined(sourcesOf(trigger, controls), forEmpty);
}

void addCopyKey(QWidget &window, std::span<TControl *const> controls, const QString &forEmpty,
                const QString &copiedFormat, std::function<void(const QString &)> tell)
{
    std::vector<Copied> copied = copiedOf(controls);
    if (copied.empty())
        return;
    auto *shortcut = new QShortcut(QKeySequence::Copy, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [copied = std::move(copied), forEmpty, copiedFormat, tell = std::move(tell)] {
                         const auto shown = std::ranges::find_if(
                             copied, [](const Copied &entry) { return entry.trigger->onShow(); });
                         if (shown == copied.end())
                             return;
                         const QString text = joined(shown->sources, forEmpty);
                         QGuiApplication::clipboard()->setText(text);
                         tell(copiedFormat.arg(text));
                     });
}

} // namespace toolkit
