#include "fonts.h"

#include "text.h"

namespace toolkit {

namespace {

void installSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
}

} // namespace

QFont toQFont(const TFont &font)
{
    static const bool substitutesInstalled = (installSubstitutes(), true);
    Q_UNUSED(substitutesInstalled);
    QFont qfont(toQString(font.name));
    qfont.setPixelSize(font.height);
    qfont.setStyleStrategy(QFont::PreferDefault);
    return qfont;
}

} // namespace toolkit
