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

std::vector<Copied> copiedOf(std::span<TControl *const> controls)
{
    std::vector<Copied> copied;
    for (const TControl *control : controls) {
        Copied entry {control, rowsNamed(controls, control->Copies(), *control, "copies")};
        if (!entry.sources.empty())
            copied.push_back(std::move(entry));
    }
    return copied;
}

} // namespace

void addCopyKey(QWidget &window, std::span<TControl *const> controls, const QString &copiedFormat,
                std::function<void(const QString &)> tell)
{
    std::vector<Copied> copied = copiedOf(controls);
    if (copied.empty())
        return;
    auto *shortcut = new QShortcut(QKeySequence::Copy, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window,
                     [copied = std::move(copied), copiedFormat, tell = std::move(tell)] {
                         const auto shown = std::ranges::find_if(
                             copied, [](const Copied &entry) { return entry.trigger->onShow(); });
                         if (shown == copied.end())
                             return;
                         QString text;
                         for (const TControl *source : shown->sources)
                             text += source->Caption();
                         QGuiApplication::clipboard()->setText(text);
                         tell(copiedFormat.arg(text));
                     });
}

} // namespace toolkit
