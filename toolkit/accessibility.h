#pragma once

namespace toolkit {

// Makes the toolkit's own controls known to assistive technology: a panel with a click handler
// is a button that can be pressed, text boxes and labels are static text named by their caption,
// pictures are graphics. Safe to call more than once.
void installAccessibility();

} // namespace toolkit
