#pragma once

#include <string>

namespace toolkit {
class TForm;
}

// A text dump of a built window: every control in creation order with its class, parent,
// geometry, colour, font, caption and other stored properties; every timer; the tab order; and
// each parent's stacking order. One line per item, so that a layout change is a visible diff.
std::string dumpTree(toolkit::TForm &form);
