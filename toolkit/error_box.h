#pragma once

#include <QString>

namespace toolkit {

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

} // namespace toolkit
