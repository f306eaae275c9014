#pragma once

#include <QString>

class TForm1;

namespace toolkit {
class TControl;
}

namespace pages {

// Why the Start key did nothing, found the page's Start panel locked, in the words a screen reader
// hears: the page's draw is running, or it stopped unfinished (another page's draw took its count,
// or the system refused a timer) and left Start locked. Nothing to say of a control that is no
// page's Start.
QString whyStartIsLocked(TForm1 &form, const toolkit::TControl &start);

} // namespace pages
