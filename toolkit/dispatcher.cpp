/*
 * Runs each handler, turning any exception it throws into an error box.
 */
#include "dispatcher.h"

#include <exception>

namespace toolkit {

void Dispatcher::run(const std::function<void()> &handler) noexcept
{
    QString message;
    try {
        handler();
    } catch (const std::exception &failure) {
        message = QString::fromUtf8(failure.what());
    } catch (...) {
        message = QStringLiteral("Unknown failure");
    }
    // Runs whether or not the handler threw, so any box appears only after this work. A null
    // message means nothing was caught.
    if (afterHandler_)
        afterHandler_();
    if (!message.isNull())
        errorBox_.show(errorBoxText(message));
}

} // namespace toolkit
