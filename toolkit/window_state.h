#pragma once

#include <Qt>

namespace toolkit {

// How a window is shown: normal; minimised, where nothing of it shows until the user restores
// it; or maximised, its frame filling the screen's work area.
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

constexpr Qt::WindowState toQtWindowState(TWindowState state)
{
    switch (state) {
    case TWindowState::wsMinimized:
        return Qt::WindowMinimized;
    case TWindowState::wsMaximized:
        return Qt::WindowMaximized;
    case TWindowState::wsNormal:
        break;
    }
    return Qt::WindowNoState;
}

} // namespace toolkit
