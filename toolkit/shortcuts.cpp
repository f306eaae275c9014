#include "shortcuts.h"

#include "access_key.h"
#include "control.h"
#include "text.h"

#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace toolkit {

QKeySequence shortcutOf(const TControl &control)
{
    if (control.Shortcut().empty())
        return {};
    const QKeySequence keys
        = QKeySequence::fromString(toQString(control.Shortcut()), QKeySequence::PortableText);
    if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown)
        throw std::logic_error("layout row " + control.Name() + " names the shortcut "
                               + std::string(control.Shortcut()) + ", which is no key");
    return keys;
}

void addShortcuts(QWidget &window, std::span<TControl *const> controls, const QString &hintFormat)
{
    struct Key {
        QKeySequence keys;
        std::vector<TControl *> controls; // in creation order
    };
    std::vector<Key> shortcuts;
    for (TControl *control : controls) {
        const QKeySequence keys = shortcutOf(*control);
        if (keys.isEmpty())
            continue;
        const QString caption
            = control->marksAccessKey() ? shownCaption(control->Caption()) : control->Caption();
        control->widget().setToolTip(
            hintFormat.arg(keys.toString(QKeySequence::NativeText), caption));
        const auto same = std::ranges::find(shortcuts, keys, &Key::keys);
        if (same == shortcuts.end())
            shortcuts.push_back({keys, {control}});
        else
            same->controls.push_back(control);
    }
    for (Key &key : shortcuts) {
        auto *shortcut = new QShortcut(key.keys, &window);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &window,
                         [controls = std::move(key.controls)] {
                             const auto shown = std::ranges::find_if(controls, &TControl::onShow);
                             if (shown != controls.end())
                                 (*shown)->Click();
                         });
    }
}

} // namespace toolkit
