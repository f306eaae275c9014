/*
 * Paints a picture control on its parent's surface. The constructor gives an alClient image the
 * parent's client rectangle as its bounds. Moves are tracked so that Update can repaint the old
 * and new places in one synchronous pass. The paint handler draws at natural size unless
 * stretched.
 */
#include "image.h"

#include "text.h"

#include <QMoveEvent>
#include <QPainter>

namespace toolkit {

namespace {

// Vector pictures are drawn at 1000 units per inch on a 96 pixels per inch screen.
constexpr int vectorUnitsPerInch = 1000;
constexpr int pixelsPerInch = 96;

ControlInit aligned(ControlInit init, TControl &parent, TAlign align)
{
    if (align == TAlign::alClient) {
        const QRect area = parent.ClientRect();
        init.bounds = {area.left(), area.top(), area.width(), area.height()};
    }
    return init;
}

} // namespace

TImage::TImage(TControl &parent, const ControlInit &init, const Settings &settings)
    : WidgetBase(&parent.childSurface()),
      TControl(*this, &parent, aligned(init, parent, settings.align)),
      settings_(settings),
      picture_(toQString(settings.picture))
{
    finishConstruction();
}

std::string TImage::otherProperties() const
{
    return "Picture " + std::string(settings_.picture) + " Stretch "
        + (settings_.stretch ? "true" : "false") + " Transparent "
        + (settings_.transparent ? "true" : "false") + " Align "
        + std::string(nameOf(settings_.align));
}

void TImage::Update()
{
    QWidget *surface = parentWidget();
    if (!isVisible() || !surface)
        return;
    // The region is in parent coordinates, like geometry(), so the parent repaints the spots the
    // image left together with where it lies now.
    surface->repaint(unpaintedArea_ | geometry());
}

void TImage::moveEvent(QMoveEvent *event)
{
    // Each move adds its old spot, so an Update after several moves still covers every place the
    // image was in.
    unpaintedArea_ |= QRect(event->oldPos(), size());
    QWidget::moveEvent(event);
}

void TImage::paintEvent(QPaintEvent *)
{
    unpaintedArea_ = QRect();
    QPainter painter(this);
    QRect target = rect();
    if (!settings_.stretch) {
        QSize natural = picture_.naturalSize();
        if (picture_.isVector())
            natural = natural * pixelsPerInch / vectorUnitsPerInch;
        target = QRect(QPoint(0, 0), natural);
    }
    picture_.draw(painter, target, settings_.transparent, devicePixelRatioF());
}

} // namespace toolkit
