#pragma once

#include <QString>
#include <functional>
#include <stdexcept>
#include <string>

namespace toolkit {

// A failure raised inside a handler, with a message for the user (UTF-8).
class EFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text of the error box for a failure's message: the message, followed by "." unless it is
// empty or already ends in "." or a character that sorts before it.
QString errorBoxText(const QString &message);

// The title of the program's taskbar entry and of its error box: the program file's name without
// folder, cut at its first ".", every letter after the first in lower case.
QString taskbarTitle(const QString &programFilePath);

// Shows a failure to the user; the program goes on when it returns.
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    virtual void show(const QString &text) = 0;
};

// A modal box with an error icon and an OK button, titled with the taskbar title.
class MessageErrorBox final : public ErrorBox {
public:
    explicit MessageErrorBox(QString title) : title_(std::move(title)) { }
    void show(const QString &text) override;

private:
    QString title_;
};

// The one point through which every handler runs. A failure inside a handler skips the rest of
// it, keeps what it changed, and is shown in the error box; then the program goes on.
class Dispatcher {
public:
    explicit Dispatcher(ErrorBox &errorBox) : errorBox_(errorBox) { }

    void run(const std::function<void()> &handler) noexcept;

private:
    ErrorBox &errorBox_;
};

} // namespace toolkit
