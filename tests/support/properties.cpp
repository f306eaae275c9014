/*
 * Turns read values into the text that scenario files and dumps compare: a visitor picks the
 * written form by the alternative the variant holds, quoted escapes texts, and historyRows joins
 * the results list's rows into one text.
 */
#include "properties.h"

namespace support {

namespace {

struct Writer {
    std::string operator()(std::int64_t number) const { return std::to_string(number); }
    std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    // Texts go through quoted, so a caption holding a quote or a line break still takes one line
    // of a trace.
    std::string operator()(const QString &text) const { return quoted(text.toStdString()); }
    std::string operator()(toolkit::TColor color) const
    {
        return std::string(toolkit::nameOf(color));
    }
    std::string operator()(const ControlName &name) const { return name.text; }
};

} // namespace

std::string written(const Value &value)
{
    return std::visit(Writer {}, value);
}

std::string quoted(const std::string &text)
{
    std::string word = "\"";
    for (const char c : text) {
        if (c == '\n') {
            word += "\\n";
        } else if (c == '\t') {
            word += "\\t";
        } else {
            if (c == '"' || c == '\\')
                word += '\\';
            word += c;
        }
    }
    return word + '"';
}

QString historyRows(TForm1 &form)
{
    QStringList lines;
    for (const std::string &row : form.History.list().rows())
        lines << QString::fromStdString(row);
    return lines.join(u'\n');
}

} // namespace support
