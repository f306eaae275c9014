#pragma once

#include <QIcon>
#include <span>
#include <string_view>

namespace toolkit {

// A window icon from images in the program's resources: each bitmap as it is, and each vector
// drawing (".svg") at the sizes taskbars, window switchers and docks ask for, 16 to 128 pixels,
// where no bitmap has that size already.
QIcon iconFromImages(std::span<const std::string_view> paths);

} // namespace toolkit
