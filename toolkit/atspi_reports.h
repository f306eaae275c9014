#pragma once

#include "accessibility_reports.h"

namespace toolkit {

// The platform's side of the reports: Qt's AT-SPI bridge, and beside it, on the bridge's own
// connection to the accessibility bus, the "visible" changes that the bridge does not send.
AccessibilityReports &atspiReports();

} // namespace toolkit
