#pragma once

#include <stdexcept>

namespace toolkit {

// A failure raised inside a handler, with a message for the user (UTF-8).
class EFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace toolkit
