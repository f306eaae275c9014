#pragma once

#include <QString>
#include <functional>
#include <span>

class QWidget;

namespace toolkit {

class TControl;

// The text that `trigger` stands for when its row names controls to copy (ControlInit::copies):
// one piece per named control, in order, its caption or `forEmpty` while the caption is empty, so
// that every place keeps its position. Empty if the row names none. Throws std::logic_error for a
// name that is not among `controls`.
QString copiedText(const TControl &trigger, std::span<TControl *const> controls,
                   const QString &forEmpty);

// Gives the window the Copy key (Ctrl+C) if some control's row names controls to copy. While such
// a control is on show, the key puts the text it stands for (copiedText) on the clipboard and
// tells assistive technology so through `tell`, in `copiedFormat` (%1 the text copied). While
// none is on show it does nothing and leaves the clipboard as it was. Whatever has the focus, the
// key does nothing else. Throws std::logic_error for a row that names a control that is not among
// `controls`.
void addCopyKey(QWidget &window, std::span<TControl *const> controls, const QString &forEmpty,
                const QString &copiedFormat, std::function<void(const QString &)> tell);

} // namespace toolkit
