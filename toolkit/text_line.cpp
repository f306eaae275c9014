#include "text_line.h"

#include <QFontMetricsF>
#include <QPainter>

namespace toolkit {

void drawTextLine(QPainter &painter, const QRectF &area, int flags, const QString &text,
                  int characterHeight)
{
    // The face's own line box, and the one it is held to: the held bound replaces whichever
    // of the face's ascent and descent is larger in whole pixels.
    const QFontMetricsF own(painter.font());
    const QFontMetrics ownRounded(painter.font());
    const LineBox held = lineBox(characterHeight);
    const qreal ascent = ownRounded.ascent() > held.ascent ? held.ascent : own.ascent();
    const qreal descent = ownRounded.descent() > held.descent ? held.descent : own.descent();
    // Qt places the face's own line box in `area`; move it so that the baseline lies where the
    // held box would put it.
    qreal shift = ascent - own.ascent();
    if (flags & Qt::AlignVCenter)
        shift += (own.ascent() + own.descent() - ascent - descent) / 2;
    else if (flags & Qt::AlignBottom)
        shift = own.descent() - descent;
    if (shift == 0) {
        painter.drawText(area, flags, text);
        return;
    }
    painter.save();
    painter.setClipRect(area, Qt::IntersectClip);
    painter.drawText(QRectF(area).translated(0, shift), flags | Qt::TextDontClip, text);
    painter.restore();
}

} // namespace toolkit
