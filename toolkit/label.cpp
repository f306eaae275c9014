/*
 * Draws a one-line caption on its parent's surface, filling its box with the parent's colour first
 * unless transparent. With autoSize the stored size follows the caption, both at construction and
 * on each caption change, while the widget's own geometry may reach below that stored height.
 */
#include "label.h"

#include "text_line.h"

#include <QFontMetrics>
#include <QPainter>

namespace toolkit {

TLabel::TLabel(TControl &parent, const ControlInit &init, const Settings &settings)
    : WidgetBase(&parent.childSurface()),
      TControl(*this, &parent, init),
      settings_(settings)
{
    if (settings_.autoSize)
        fitToCaption();
    finishConstruction();
}

std::string TLabel::otherProperties() const
{
    return std::string("Transparent ") + (settings_.transparent ? "true" : "false") + " AutoSize "
        + (settings_.autoSize ? "true" : "false");
}

void TLabel::fitToCaption()
{
    const std::optional<int> known = knownWidth(Font(), Caption());
    // A width already known for this font and caption is used first; otherwise Qt measures the
    // caption's advance.
    setStoredSize(known ? *known : QFontMetrics(font()).horizontalAdvance(Caption()),
                  Font().height);
}

QRect TLabel::widgetGeometry() const
{
    // Keeps at least the stored height, but grows to the line box so descenders are not cut off.
    return {Left(), Top(), Width(), std::max(Height(), lineBox(Font().height).height())};
}

void TLabel::captionChanged()
{
    if (settings_.autoSize)
        fitToCaption();
    update();
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor background = toQColor(Color()); // the parent's, where the label paints none
    if (!settings_.transparent)
        painter.fillRect(rect(), background);
    painter.setPen(textColor(Font().color, background));
    drawTextLine(painter, rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Caption(),
                 Font().height);
}

} // namespace toolkit
