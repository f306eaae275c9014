/*
 * Draws a panel from the outside in: an optional sunken edge, the outer bevel, a band of
 * borderWidth in the panel colour, the inner bevel, then the filled centre with the caption.
 * ClientRect reckons the same layers as an inset. A left press followed by a left release inside
 * the panel makes a click.
 */
#include "panel.h"

#include "text_line.h"

#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

namespace {

ControlInit withButtonFace(ControlInit init)
{
    // A stored colour is kept; only a control without one gets the button face.
    if (!init.color)
        init.color = TColor::clBtnFace;
    return init;
}

int bevelSize(TBevelCut cut, int width)
{
    return cut == TBevelCut::bvNone ? 0 : width;
}

} // namespace

TPanel::TPanel(TControl &parent, const ControlInit &init, const Settings &settings)
    : WidgetBase(&parent.childSurface()),
      TControl(*this, &parent, withButtonFace(init)),
      settings_(settings)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    finishConstruction();
}

std::string TPanel::otherProperties() const
{
    return "BevelOuter " + std::string(nameOf(settings_.bevelOuter)) + " BevelInner "
        + std::string(nameOf(settings_.bevelInner)) + " BevelWidth "
        + std::to_string(settings_.bevelWidth) + " BorderWidth "
        + std::to_string(settings_.borderWidth) + " BorderStyle "
        + std::string(nameOf(settings_.borderStyle));
}

QAccessible::Role TPanel::accessibleRole() const
{
    return OnClick ? QAccessible::Button : QAccessible::Pane;
}

QRect TPanel::ClientRect() const
{
    // Example: bsSingle, both bevels raised with width 2 and borderWidth 3 give 2 + 2 + 3 + 2 = 9
    // pixels in from every side.
    const int inset = (settings_.borderStyle == TBorderStyle::bsSingle ? 2 : 0)
        + bevelSize(settings_.bevelOuter, settings_.bevelWidth) + settings_.borderWidth
        + bevelSize(settings_.bevelInner, settings_.bevelWidth);
    return QRect(0, 0, Width(), Height()).adjusted(inset, inset, -inset, -inset);
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor face = toQColor(Color());
    QRectF rect = this->rect();
    if (settings_.borderStyle == TBorderStyle::bsSingle)
        rect = drawSunkenWindowEdge(painter, rect);
    rect = drawBevel(painter, rect, settings_.bevelOuter, settings_.bevelWidth);
    rect = frame3D(painter, rect, face, face, settings_.borderWidth);
    rect = drawBevel(painter, rect, settings_.bevelInner, settings_.bevelWidth);
    painter.fillRect(rect, face);
    if (!Caption().isEmpty()) {
        painter.setPen(textColor(Font().color, face));
        drawTextLine(painter, rect, Qt::AlignCenter | Qt::TextSingleLine, Caption(), Font().height);
    }
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    // A press of any other button, even while the left is held, cancels the pending click.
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
