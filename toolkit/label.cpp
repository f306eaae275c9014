#include "label.h"

#include <QFontMetrics>
#include <QPainter>

namespace toolkit {

TLabel::TLabel(TControl &parent, const ControlInit &init, const Settings &settings)
    : QWidget(&parent.childSurface()),
      TControl(*this, &parent, init),
      settings_(settings)
{
    if (settings_.autoSize)
        fitToCaption();
    place();
}

std::string TLabel::otherProperties() const
{
    return std::string("Transparent ") + (settings_.transparent ? "true" : "false") + " AutoSize "
        + (settings_.autoSize ? "true" : "false");
}

void TLabel::fitToCaption()
{
    setStoredSize(QFontMetrics(font()).horizontalAdvance(Caption()), Font().height);
}

QRect TLabel::widgetGeometry() const
{
    const int lineHeight = QFontMetrics(font()).height();
    return {Left(), Top(), Width(), std::max(Height(), lineHeight)};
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
    if (!settings_.transparent)
        painter.fillRect(rect(), toQColor(Color()));
    painter.setPen(toQColor(Font().color));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Caption());
}

} // namespace toolkit
