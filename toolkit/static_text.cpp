#include "static_text.h"

#include "bevel.h"

#include <QFontMetrics>
#include <QPainter>

namespace toolkit {

TStaticText::TStaticText(TControl &parent, const ControlInit &init, const StaticTextProps &props)
    : QWidget(&parent.childSurface()),
      TControl(*this, &parent, init),
      props_(props)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (props_.autoSize)
        fitToCaption();
    place();
}

std::string TStaticText::otherProperties() const
{
    static constexpr std::string_view alignments[]
        = {"taLeftJustify", "taRightJustify", "taCenter"};
    static constexpr std::string_view borders[] = {"sbsNone", "sbsSingle", "sbsSunken"};
    return "Alignment " + std::string(alignments[static_cast<int>(props_.alignment)]) + " AutoSize "
        + (props_.autoSize ? "true" : "false") + " BorderStyle "
        + std::string(borders[static_cast<int>(props_.borderStyle)]);
}

int TStaticText::edgeWidth() const
{
    return props_.borderStyle == TStaticBorderStyle::sbsNone ? 0 : 1;
}

void TStaticText::fitToCaption()
{
    const QFontMetrics metrics(font());
    setStoredSize(metrics.horizontalAdvance(caption()) + 2 * edgeWidth(),
                  Font().height + 2 * edgeWidth());
}

void TStaticText::captionChanged()
{
    if (props_.autoSize)
        fitToCaption();
    update();
}

void TStaticText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect area = rect();
    switch (props_.borderStyle) {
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
    painter.fillRect(area, toQColor(Color()));
    if (caption().isEmpty())
        return;
    static constexpr Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    painter.setPen(toQColor(Font().color));
    painter.drawText(area, horizontal[static_cast<int>(props_.alignment)] | Qt::AlignTop,
                     caption());
}

} // namespace toolkit
