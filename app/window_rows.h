#pragma once

#include "pages/tform1.h"

#include <span>

namespace app {

// The window's own controls, in creation order: the header pictures and comment label, the page
// control with its three pages, and the close button. The pages' contents follow from their files.
std::span<const ControlRow> windowRows();

// The ten timers, in creation order, with their intervals and whether they start enabled.
std::span<const TimerRow> timerRows();

} // namespace app
