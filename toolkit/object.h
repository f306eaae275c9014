#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// Anything that raises events: a control or a timer. Handlers receive the sender as a TObject.
class TObject {
public:
    virtual ~TObject() = default;
    TObject(const TObject &) = delete;
    TObject &operator=(const TObject &) = delete;

    const std::string &Name() const { return name_; }

protected:
    explicit TObject(std::string_view name) : name_(name) { }

private:
    std::string name_;
};

} // namespace toolkit
