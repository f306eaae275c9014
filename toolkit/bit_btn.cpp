/*
 * A push button that paints itself: placement centres glyph and caption as one block, and
 * paintEvent draws the edge, the face, the glyph, the caption and the focus rectangle from it.
 * Clicks from the mouse, from the keyboard and from the access key all go through
 * QPushButton::clicked into press. press runs the click handler and, for the close kind, then
 * closes the window.
 */
#include "bit_btn.h"

#include "access_key.h"
#include "bevel.h"
#include "text_line.h"

#include <QKeyEvent>
#include <QPainter>

namespace toolkit {

namespace {

constexpr int glyphSize = 18;
constexpr int glyphSpacing = 4; // between the glyph and the caption

} // namespace

TBitBtn::TBitBtn(TControl &parent, const ControlInit &init, const Settings &settings)
    : WidgetBase(&parent.childSurface()),
      TControl(*this, &parent, init),
      settings_(settings)
{
    // Only the close kind has a glyph, with a grey picture for the disabled state.
    if (settings_.kind == TBitBtnKind::bkClose)
        glyph_ = Glyph {TPicture(QStringLiteral(":/toolkit/close-glyph.svg")),
                        TPicture(QStringLiteral(":/toolkit/close-glyph-disabled.svg"))};
    // The edge and face fill the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setText(Caption()); // registers the access key
    // Neither flag makes it a default button; Enter presses it only through keyPressEvent while it
    // has the focus.
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { press(); });
    // Called last, once the button's own setup is done: it sets the cursor, the stacking and the
    // geometry.
    finishConstruction();
}

std::string TBitBtn::otherProperties() const
{
    return "Kind " + std::string(nameOf(settings_.kind));
}

void TBitBtn::captionChanged()
{
    setText(Caption());
    update();
}

void TBitBtn::press()
{
    Click(); // the click handler, if any
    // The handler runs before the window closes.
    if (settings_.kind == TBitBtnKind::bkClose)
        window()->close();
}

bool TBitBtn::event(QEvent *event)
{
    // The access key presses the button at once, without the pressed-look delay of Qt's own.
    if (event->type() == QEvent::Shortcut) {
        if (isEnabled())
            click();
        // The shortcut is consumed even while disabled, so Qt's own handling never sees it.
        return true;
    }
    return QPushButton::event(event);
}

void TBitBtn::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is ignored, so keypad Enter counts as plain. Space is left to
    // QPushButton.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::Key key = accessKey(Caption());
    // A caption without an access key gives 0, which must not match.
    const bool accessKeyAlone = key != 0 && event->key() == key;
    if (plain && (enter || accessKeyAlone)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TBitBtn::Placement TBitBtn::placement() const
{
    const int textWidth = QFontMetrics(font()).horizontalAdvance(shownCaption(Caption()));
    const int glyphSide = glyph_ ? glyphSize : 0;
    // Example: width 100, glyph 18, text 40 gives total 62 and left 19. The glyph covers x 19..36
    // and the caption starts at 41. Without glyph or text the spacing is dropped.
    const int total = glyphSide + (glyphSide && textWidth ? glyphSpacing : 0) + textWidth;
    const int left = (width() - total) / 2;
    return {QRect(left, (height() - glyphSide) / 2, glyphSide, glyphSide),
            QRect(left + total - textWidth, 0, textWidth, height())};
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The edge is drawn first; what it leaves is the face.
    const QRectF face
        = isDown() ? drawSunkenWindowEdge(painter, rect()) : drawRaisedWindowEdge(painter, rect());
    painter.fillRect(face, toQColor(TColor::clBtnFace));

    // Glyph and caption move a pixel down and right while pressed; the caption shows its access
    // key underlined, and is engraved, as the grey glyph is, while disabled.
    const Placement place = placement();
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    if (glyph_) {
        TPicture &glyph = isEnabled() ? glyph_->normal : glyph_->disabled;
        glyph.draw(painter, place.glyph.translated(shift), true, devicePixelRatioF());
    }
    const auto drawCaption = [&](const QColor &color, QPoint offset) {
        painter.setPen(color);
        drawTextLine(painter, place.caption.translated(offset),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, Caption(),
                     Font().height);
    };
    // The text colour is checked for readability against the face.
    const QColor text = textColor(Font().color, toQColor(TColor::clBtnFace));
    if (isEnabled()) {
        drawCaption(text, shift);
    } else {
        const EdgeColors edges = edgeColors();
        // Engraving: the highlight copy one pixel down and right, the shadow copy over it.
        drawCaption(edges.highlight, shift + QPoint(1, 1));
        drawCaption(edges.shadow, shift);
    }

    // The inset of 4 keeps the dots clear of the two-pixel edge.
    if (hasFocus())
        drawFocusRect(painter, rect().adjusted(4, 4, -4, -4), text);
}

} // namespace toolkit
