#pragma once

#include <QString>

namespace toolkit {

class TControl;

// Makes the toolkit's controls known to assistive technology, each under the role it states, in
// a tree that follows the controls in reading order and leaves decoration out; a control's inner
// widget (such as a tab strip) as the control makes it known. Safe to call more than once.
void installAccessibility();

// The name under which assistive technology knows a control: its label and what its caption
// shows (without access-key marks where the control reads them).
QString accessibleName(const TControl &control);

} // namespace toolkit
