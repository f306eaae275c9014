#pragma once

#include <QString>
#include <functional>
#include <span>

class QWidget;

namespace toolkit {

class TControl;

// Gives the window the Copy key (Ctrl+C) if some control's row names controls to copy
// (ControlInit::copies). While such a control is on show, the key puts the captions of the
// controls it names, in order, on the clipboard as one text, and tells assistive technology so
// through `tell`, in `copiedFormat` (%1 the text: "%1 をコピーしました"). While none is on show it
// does nothing and leaves the clipboard as it was. Whatever has the focus, the key does nothing
// else. Throws std::logic_error for a row that names a control that is not among `controls`.
void addCopyKey(QWidget &window, std::span<TControl *const> controls, const QString &copiedFormat,
                std::function<void(const QString &)> tell);

} // namespace toolkit
