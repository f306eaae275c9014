/*
 * Turns the shortcut named in a layout row, or a window key, into a Qt key sequence and wires it
 * to a window-wide QShortcut. addShortcuts first groups controls by key in the order they come,
 * setting each one's tooltip, then makes one shortcut per key whose handler picks the first of its
 * controls that is on show.
 */
#include "shortcuts.h"

#include "access_key.h"
#include "control.h"
#include "text.h"

#include <QShortcut>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace toolkit {

namespace {

// One key as Qt writes key sequences, or nothing.
std::optional<QKeySequence> oneKey(std::string_view keys)
{
    const QKeySequence sequence
        = QKeySequence::fromString(toQString(keys), QKeySequence::PortableText);
    // A count other than one rejects both an empty string and a chord such as Ctrl+K, Ctrl+C;
    // Key_unknown rejects text that Qt could not read as a key.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        return std::nullopt;
    return sequence;
}

} // namespace

QKeySequence shortcutOf(const TControl &control)
{
    // A row without a shortcut is not an error: the empty sequence tells callers to skip it.
    if (control.Shortcut().empty())
        return {};
    const std::optional<QKeySequence> keys = oneKey(control.Shortcut());
    if (!keys)
        throw std::logic_error("layout row " + control.Name() + " names the shortcut "
                               + std::string(control.Shortcut()) + ", which is no key");
    return *keys;
}

QKeySequence addWindowKey(QWidget &window, std::string_view keys, std::function<void()> pressed)
{
    const std::optional<QKeySequence> key = oneKey(keys);
    if (!key)
        throw std::logic_error("the window's key " + std::string(keys) + " is no key");
    // Parented to the window, which deletes it; WindowShortcut lets it fire wherever the focus is
    // within that window.
    auto *shortcut = new QShortcut(*key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, std::move(pressed));
    return *key;
}

void addShortcuts(QWidget &window, std::span<TControl *const> controls, const QString &hintFormat,
                  std::function<void(const TControl &control)> disabled)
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
        // Controls sharing a key join one entry, so Qt never sees two shortcuts for one key.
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
                         [controls = std::move(key.controls), disabled] {
                             // When no control of the key is on show, the press does nothing;
                             // disabled is called only if one was given.
                             const auto shown = std::ranges::find_if(controls, &TControl::onShow);
                             if (shown == controls.end())
                                 return;
                             if ((*shown)->Enabled())
                                 (*shown)->Click();
                             else if (disabled)
                                 disabled(**shown);
                         });
    }
}

} // namespace toolkit
