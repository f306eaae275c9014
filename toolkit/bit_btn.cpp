#include "bit_btn.h"

#include "text_line.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace toolkit {

namespace {

constexpr int glyphSpacing = 4; // between the glyph and the caption

} // namespace

TBitBtn::TBitBtn(TControl &parent, const ControlInit &init, const Settings &settings)
    : QPushButton(&parent.childSurface()),
      TControl(*this, &parent, init),
      settings_(settings)
{
    if (settings_.kind == TBitBtnKind::bkClose)
        glyph_ = QPixmap(QStringLiteral(":/toolkit/close-glyph.png"));
    setText(Caption()); // registers the access key
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, [this] { press(); });
    place();
}

std::string TBitBtn::otherProperties() const
{
    return "Kind " + std::string(nameOf(settings_.kind));
}

QChar TBitBtn::accessKey() const
{
    const qsizetype amp = Caption().indexOf(QLatin1Char('&'));
    return amp >= 0 && amp + 1 < Caption().size() ? Caption().at(amp + 1).toUpper() : QChar();
}

void TBitBtn::captionChanged()
{
    setText(Caption());
    update();
}

void TBitBtn::press()
{
    Click(); // the click handler, if any
    if (settings_.kind == TBitBtnKind::bkClose)
        window()->close();
}

bool TBitBtn::event(QEvent *event)
{
    // The access key presses the button at once, without the pressed-look delay of Qt's own.
    if (event->type() == QEvent::Shortcut) {
        if (isEnabled())
            click();
        return true;
    }
    return QPushButton::event(event);
}

void TBitBtn::keyPressEvent(QKeyEvent *event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool key = !accessKey().isNull() && event->key() == accessKey().unicode();
    if (plain && (enter || key)) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TBitBtn::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    option.palette.setColor(QPalette::Button, toQColor(TColor::clBtnFace));
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // Glyph and caption, centred together; the caption with its access key underlined.
    const QString text = Caption();
    const QFontMetrics metrics(font());
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    const int textWidth = metrics.horizontalAdvance(shown);
    const int glyphSide = glyph_.isNull() ? 0 : glyph_.height();
    const int total = glyphSide + (glyphSide && textWidth ? glyphSpacing : 0) + textWidth;
    const int shift = isDown() ? 1 : 0;
    int x = (width() - total) / 2 + shift;
    if (glyphSide) {
        const QRect source(isEnabled() ? 0 : glyphSide, 0, glyphSide, glyphSide);
        painter.drawPixmap(QPoint(x, (height() - glyphSide) / 2 + shift), glyph_, source);
        x += glyphSide + glyphSpacing;
    }
    const QRect textRect(x, shift, textWidth, height());
    painter.setPen(isEnabled() ? textColor(Font().color, toQColor(TColor::clBtnFace))
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    drawTextLine(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text,
                 Font().height);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace toolkit
