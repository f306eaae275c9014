#pragma once

#include <functional>

namespace toolkit {

// Makes a change of which assistive technology hears nothing about decoration (controls whose
// row leaves them out), such as the blink of a picture or the decoration on a page that is being
// shown; the rest is reported as usual. It holds back the events by standing in for Qt's update
// handler while the change runs, and passes the others on to the handler it stood in for.
void withoutDecorationEvents(const std::function<void()> &change);

} // namespace toolkit
