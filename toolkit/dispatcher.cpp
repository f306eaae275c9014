#include "dispatcher.h"

#include <exception>

namespace toolkit {

void Dispatcher::run(const std::function<void()> &handler) noexcept
{
    QString message;
    try {
        handler();
        return;
    } catch (const std::exception &failure) {
        message = QString::fromUtf8(failure.what());
    } catch (...) {
        message = QStringLiteral("Unknown failure");
    }
    errorBox_.show(errorBoxText(message));
}

} // namespace toolkit
