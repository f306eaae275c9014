#include "text_line.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace toolkit {

void drawTextLine(QPainter &painter, const QRect &area, int flags, const QString &text,
                  int characterHeight)
{
    const QFontMetrics metrics(painter.font());
    const LineBox held = lineBox(characterHeight);
    const LineBox own {metrics.ascent(), metrics.descent()};
    const LineBox used {std::min(own.ascent, held.ascent), std::min(own.descent, held.descent)};
    // Qt places the face's own line box in `area`; move it so that the baseline lies where the
    // used box would put it.
    int shift = used.ascent - own.ascent;
    if (flags & Qt::AlignVCenter)
        shift += (own.height() - used.height()) / 2;
    else if (flags & Qt::AlignBottom)
        shift = own.descent - used.descent;
    if (shift == 0) {
        painter.drawText(area, flags, text);
        return;
    }
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.drawText(area.translated(0, shift), flags | Qt::TextDontClip, text);
    painter.restore();
}

} // namespace toolkit
