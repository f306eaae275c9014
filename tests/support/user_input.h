#pragma once

#include <QKeyCombination>
#include <QPoint>
#include <optional>
#include <string>

class QWidget;

namespace toolkit {
class TControl;
class TForm;
} // namespace toolkit

namespace support {

// Input as a user gives it, on the offscreen platform.

// Shows the window while `otherProgram` keeps the keyboard focus, as on a desktop where the user
// is busy in another program while the window starts.
void showWithoutFocus(toolkit::TForm &form, QWidget &otherProgram);

// Gives the window the keyboard focus.
void activate(toolkit::TForm &form);

// A left click where a user's click on the control lands.
void click(toolkit::TControl &control);

// A left click at a point of the window, on whatever lies there.
void clickAt(QWidget &window, QPoint at);

// A key written as Qt writes key sequences ("Ctrl+Tab", "Alt+C", "Space"); none if it is not one.
std::optional<QKeyCombination> keyNamed(const std::string &keys);

// A key press as a keyboard makes it; it reaches the window, or a window of its own such as its
// list of results, only while that has the focus.
void pressKey(toolkit::TForm &form, QKeyCombination key);

// Keeps Qt Test from warning of every click that lands on a disabled control, which random
// input does often; other messages pass.
void quietRefusedClicks();

// The name of the control that holds the window's keyboard focus (the one that gets it back when
// the window is activated), or "none".
std::string focusedControl(toolkit::TForm &form);

} // namespace support
