#pragma once

#include <QString>
#include <string_view>

namespace toolkit {

// A UTF-8 text as Qt holds it.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace toolkit
