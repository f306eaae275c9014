/*
 * Draws a label that fills its whole area with an optional edge and its background colour, then
 * the caption on the top line, and can resize itself to fit the caption each time the caption
 * changes.
 */
#include "static_text.h"

#include "bevel.h"
#include "text_line.h"

#include <QFontMetrics>
#include <QPainter>

namespace toolkit {

TStaticText::TStaticText(TControl &parent, const ControlInit &init, const Settings &settings)
    : WidgetBase(&parent.childSurface()),
      TControl(*this, &parent, init),
      settings_(settings)
{
    // paintEvent covers every pixel with the edge and the background, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (settings_.autoSize)
        fitToCaption();
    finishConstruction();
}

std::string TStaticText::otherProperties() const
{
    return "Alignment " + std::string(nameOf(settings_.alignment)) + " AutoSize "
        + (settings_.autoSize ? "true" : "false") + " BorderStyle "
        + std::string(nameOf(settings_.borderStyle));
}

int TStaticText::edgeWidth() const
{
    return settings_.borderStyle == TStaticBorderStyle::sbsNone ? 0 : 1;
}

void TStaticText::fitToCaption()
{
    const QFontMetrics metrics(font());
    // A caption 40 pixels wide with a single or sunken edge gives a width of 42, and a height of
    // the font's height plus 2.
    setStoredSize(metrics.horizontalAdvance(Caption()) + 2 * edgeWidth(),
                  Font().height + 2 * edgeWidth());
}

void TStaticText::captionChanged()
{
    if (settings_.autoSize)
        fitToCaption();
    update();
}

void TStaticText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRectF area = rect();
    switch (settings_.borderStyle) {
    case TStaticBorderStyle::sbsNone:
        break;
    case TStaticBorderStyle::sbsSingle:
        area = frame3D(painter, area, Qt::black, Qt::black, 1);
        break;
    case TStaticBorderStyle::sbsSunken: {
        const EdgeColors edges = edgeColors();
        area = frame3D(painter, area, edges.shadow, edges.highlight, 1);
        break;
    }
    }
    const QColor background = toQColor(Color());
    painter.fillRect(area, background);
    if (Caption().isEmpty())
        return;
    // Indexed by TAlignment, so this order must follow the enum's: left, right, centre.
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // The text colour is picked against the background just filled.
    painter.setPen(textColor(Font().color, background));
    drawTextLine(painter, area, horizontal[static_cast<int>(settings_.alignment)] | Qt::AlignTop,
                 Caption(), Font().height);
}

} // namespace toolkit
