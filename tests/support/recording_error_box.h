#pragma once

#include "toolkit/error_box.h"

namespace support {

// An error box that records what it would show instead of waiting for a user.
class RecordingErrorBox final : public toolkit::ErrorBox {
public:
    void show(const QString &text) override
    {
        ++count;
        lastText = text;
    }

    int count = 0;
    QString lastText;
};

} // namespace support
