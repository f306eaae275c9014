#pragma once

#include "app/command_line.h"

#include <QString>
#include <optional>

// Qt ends the program with abort() and a core dump when the platform it picks cannot show a
// window. These checks run before QApplication exists, so that a bad environment ends with one
// line naming what is missing and exit code 1 instead.

struct xcb_connection_t;

namespace startup {

// Made before QApplication and kept until it exists: it finds why none of the platforms Qt would
// try (in Qt's order) can show the window, and while it lives, a platform that Qt found usable
// but that fails as it starts (eglfs without a screen, for one) also ends the program with one
// line and exit code 1.
class PlatformCheck {
public:
    explicit PlatformCheck(const DisplayOptions &options);
    ~PlatformCheck();
    PlatformCheck(const PlatformCheck &) = delete;
    PlatformCheck &operator=(const PlatformCheck &) = delete;

    // What is missing, as one line, or nothing when a platform can show the window.
    const std::optional<QString> &problem() const { return problem_; }

private:
    std::optional<QString> findProblem(const DisplayOptions &options);
    std::optional<QString> xDisplayProblem(const DisplayOptions &options);

    std::optional<QString> problem_;
    // The X connection the check opened stays open until Qt has its own: an X server that loses
    // its last client resets, and refuses connections while it does.
    xcb_connection_t *xConnection_ = nullptr;
};

// The first words of every such line.
inline constexpr char problemPrefix[] = "porumika: cannot show the window: ";

} // namespace startup
