#include "panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

namespace {

ControlInit withButtonFace(ControlInit init)
{
    if (!init.color)
        init.color = TColor::clBtnFace;
    return init;
}

std::string_view cutName(TBevelCut cut)
{
    switch (cut) {
    case TBevelCut::bvNone:
        return "bvNone";
    case TBevelCut::bvLowered:
        return "bvLowered";
    case TBevelCut::bvRaised:
        return "bvRaised";
    }
    return "?";
}

int bevelSize(TBevelCut cut, int width)
{
    return cut == TBevelCut::bvNone ? 0 : width;
}

} // namespace

TPanel::TPanel(TControl &parent, const ControlInit &init, const PanelProps &props)
    : QWidget(&parent.childSurface()),
      TControl(*this, &parent, withButtonFace(init)),
      props_(props)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    place();
}

std::string TPanel::otherProperties() const
{
    std::string text = "BevelOuter " + std::string(cutName(props_.bevelOuter)) + " BevelInner "
        + std::string(cutName(props_.bevelInner)) + " BevelWidth "
        + std::to_string(props_.bevelWidth) + " BorderWidth " + std::to_string(props_.borderWidth)
        + " BorderStyle " + (props_.borderStyle == TBorderStyle::bsSingle ? "bsSingle" : "bsNone");
    return text;
}

QRect TPanel::innerRect() const
{
    const int inset = (props_.borderStyle == TBorderStyle::bsSingle ? 2 : 0)
        + bevelSize(props_.bevelOuter, props_.bevelWidth) + props_.borderWidth
        + bevelSize(props_.bevelInner, props_.bevelWidth);
    return QRect(0, 0, Width(), Height()).adjusted(inset, inset, -inset, -inset);
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor face = toQColor(Color());
    QRect rect = this->rect();
    if (props_.borderStyle == TBorderStyle::bsSingle)
        rect = drawSunkenWindowEdge(painter, rect);
    rect = drawBevel(painter, rect, props_.bevelOuter, props_.bevelWidth);
    rect = frame3D(painter, rect, face, face, props_.borderWidth);
    rect = drawBevel(painter, rect, props_.bevelInner, props_.bevelWidth);
    painter.fillRect(rect, face);
    if (!caption().isEmpty()) {
        painter.setPen(toQColor(Font().color));
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, caption());
    }
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        Click();
}

} // namespace toolkit
