#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <span>
#include <string_view>

class QWidget;

namespace toolkit {

class TControl;

// The key that a control's row names as its shortcut (ControlInit::shortcut); empty if none.
// Throws std::logic_error for a row whose shortcut is not one key as Qt writes it.
QKeySequence shortcutOf(const TControl &control);

// Gives the window one shortcut for each distinct key that the controls' rows name (Qt would take
// two shortcuts of one key for an ambiguity): the key clicks the first control of that key that
// is on show, as a click of the mouse does; while that control is disabled the click does nothing
// and `disabled` is called with it instead, so that the key can say why. Each such control's
// tooltip tells its key in `hintFormat`, %1 the key and %2 the caption ("%1 で%2": "Alt+S
// でスタート").
void addShortcuts(QWidget &window, std::span<TControl *const> controls, const QString &hintFormat,
                  std::function<void(const TControl &control)> disabled);

// Gives the window a key, as Qt writes key sequences, that runs `pressed` from anywhere in it,
// and returns it. Throws std::logic_error if `keys` is not one key.
QKeySequence addWindowKey(QWidget &window, std::string_view keys, std::function<void()> pressed);

} // namespace toolkit
