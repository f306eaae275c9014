#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace toolkit {

// One line of text is laid out by its character height, not by the face's own line box: above
// the baseline at most 7/8 of the height (the top of the Japanese gothic em box), below it at
// most 1/5. A face with a taller line box (Noto Sans CJK's reaches 1.16 em up and 0.29 em down) is
// placed as if it had this one, so its glyphs land where the designed face's do and stay inside
// the boxes the layout made for them; the IPA fonts fit it as they are.
struct LineBox {
    int ascent;
    int descent;
    constexpr int height() const { return ascent + descent; }
};

constexpr LineBox lineBox(int characterHeight)
{
    return {(7 * characterHeight + 7) / 8, (characterHeight + 4) / 5};
}

// Draws `text` in `area` as QPainter::drawText(area, flags, text) does, with the painter's font
// held to the line box of `characterHeight`.
void drawTextLine(QPainter &painter, const QRectF &area, int flags, const QString &text,
                  int characterHeight);

} // namespace toolkit
