#include "label.h"

#include <QFontMetrics>
#include <QPainter>

namespace toolkit {

TLabel::TLabel(TControl &parent, const ControlInit &init, const LabelProps &props)
    : QWidget(&parent.childSurface()),
      TControl(*this, &parent, init),
      props_(props)
{
    if (props_.autoSize)
        fitToCaption();
    place();
}

std::string TLabel::otherProperties() const
{
    return std::string("Transparent ") + (props_.transparent ? "true" : "false") + " AutoSize "
        + (props_.autoSize ? "true" : "false");
}

void TLabel::fitToCaption()
{
    setStoredSize(QFontMetrics(font()).horizontalAdvance(caption()), Font().height);
}

QRect TLabel::widgetGeometry() const
{
    const int lineHeight = QFontMetrics(font()).height();
    return {Left(), Top(), Width(), std::max(Height(), lineHeight)};
}

void TLabel::captionChanged()
{
    if (props_.autoSize)
        fitToCaption();
    update();
}

void TLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!props_.transparent)
        painter.fillRect(rect(), toQColor(Color()));
    painter.setPen(toQColor(Font().color));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption());
}

} // namespace toolkit
