#pragma once

#include "tform1.h"

#include <span>

namespace pages {

// Each page's controls, in creation order, from which the window builds the page.
std::span<const ControlRow> twoDigitPageRows();
std::span<const ControlRow> threeDigitPageRows();
std::span<const ControlRow> fourDigitPageRows();

} // namespace pages
