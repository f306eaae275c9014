#pragma once

#include <QString>
#include <optional>

// Qt ends the program with abort() and a core dump when the platform it picks cannot show a
// window. These checks run before QApplication exists, so that a bad environment ends with one
// line naming what is missing and exit code 1 instead.
namespace startup {

// Why none of the platforms Qt would try (in Qt's order) can show the window, as one line, or
// nothing when one of them can.
std::optional<QString> displayProblem(int argc, char *argv[]);

// While it lives, a platform that Qt found usable but that fails as it starts (eglfs without a
// screen, for one) also ends the program with one line and exit code 1.
class PlatformFailureAsExit {
public:
    PlatformFailureAsExit();
    ~PlatformFailureAsExit();
    PlatformFailureAsExit(const PlatformFailureAsExit &) = delete;
    PlatformFailureAsExit &operator=(const PlatformFailureAsExit &) = delete;
};

// The first words of every such line.
inline constexpr char problemPrefix[] = "porumika: cannot show the window: ";

} // namespace startup
