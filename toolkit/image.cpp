#include "image.h"

#include "panel.h"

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
        const auto *panel = dynamic_cast<const TPanel *>(&parent);
        const QRect area
            = panel ? panel->innerRect() : QRect(0, 0, parent.Width(), parent.Height());
        init.bounds = {area.left(), area.top(), area.width(), area.height()};
    }
    return init;
}

} // namespace

TImage::TImage(TControl &parent, const ControlInit &init, const ImageProps &props)
    : QWidget(&parent.childSurface()),
      TControl(*this, &parent, aligned(init, parent, props.align)),
      props_(props),
      picture_(
          QString::fromUtf8(props.picture.data(), static_cast<qsizetype>(props.picture.size())))
{
    place();
}

std::string TImage::otherProperties() const
{
    return "Picture " + std::string(props_.picture) + " Stretch "
        + (props_.stretch ? "true" : "false") + " Transparent "
        + (props_.transparent ? "true" : "false") + " Align "
        + (props_.align == TAlign::alClient ? "alClient" : "alNone");
}

void TImage::Update()
{
    QWidget *surface = parentWidget();
    if (!isVisible() || !surface)
        return;
    surface->repaint(unpaintedArea_ | geometry());
}

void TImage::moveEvent(QMoveEvent *event)
{
    unpaintedArea_ |= QRect(event->oldPos(), size());
    QWidget::moveEvent(event);
}

void TImage::paintEvent(QPaintEvent *)
{
    unpaintedArea_ = QRect();
    QPainter painter(this);
    QRect target = rect();
    if (!props_.stretch) {
        QSize natural = picture_.naturalSize();
        if (picture_.isVector())
            natural = natural * pixelsPerInch / vectorUnitsPerInch;
        target = QRect(QPoint(0, 0), natural);
    }
    picture_.draw(painter, target, props_.transparent, devicePixelRatioF());
}

} // namespace toolkit
