#include "fonts.h"

#include "text.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

namespace toolkit {

namespace {

// A stored Japanese face and the installed families that stand in for it, best first: faces
// that carry digits, Latin and Japanese alike, so that every caption comes from one face.
struct JapaneseFace {
    std::string_view stored;
    bool fixedPitch;
    std::array<std::string_view, 4> standIns;
};

// `japaneseFace` searches this table. A stored name matches only byte for byte, so no other
// spelling counts as Japanese.
constexpr std::array japaneseFaces {
    JapaneseFace {
        "ＭＳ Ｐゴシック", false, {"IPAPGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"}},
    JapaneseFace {
        "ＭＳ ゴシック", true, {"IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic"}},
};

const JapaneseFace *japaneseFace(std::string_view stored)
{
    const auto found
        = std::find_if(japaneseFaces.begin(), japaneseFaces.end(),
                       [&](const JapaneseFace &face) { return face.stored == stored; });
    return found == japaneseFaces.end() ? nullptr : &*found;
}

// A stored face as resolved on this system.
struct Resolved {
    QString family;
    bool standIn = false; // one of the face's own stand-ins, with their metrics
};

// Every face the program may use, resolved on first use.
const Resolved &resolved(std::string_view stored)
{
    // Built only on the first call, so the families are read and any warning printed once per run.
    // Its keys point into the static table, so they stay valid.
    static const std::map<std::string_view, Resolved> faces = [] {
        const QStringList installed = QFontDatabase::families();
        const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
        std::map<std::string_view, Resolved> map;
        bool missing = false;
        for (const JapaneseFace &face : japaneseFaces) {
            const std::optional<QString> family = resolveFace(face.stored, installed, japanese);
            if (!family) {
                missing = true;
                continue;
            }
            const bool standIn
                = std::find(face.standIns.begin(), face.standIns.end(), family->toStdString())
                != face.standIns.end();
            map[face.stored] = {*family, standIn};
        }
        if (missing)
            std::fprintf(stderr,
                         "%s: no Japanese font is installed, so the window's text shows as empty "
                         "boxes; install the package fonts-ipafont-gothic\n",
                         qPrintable(QCoreApplication::applicationName()));
        return map;
    }();
    // Faces outside the table, and Japanese faces with no family, get an empty family. `toQFont`
    // then uses the stored name.
    static const Resolved unresolved;
    const auto found = faces.find(stored);
    return found == faces.end() ? unresolved : found->second;
}

// Whether a character takes a full cell in a fixed-pitch Japanese face: the East Asian wide and
// full-width blocks.
bool isFullWidth(char32_t c)
{
    constexpr std::array<std::pair<char32_t, char32_t>, 12> wide {{
        {0x1100, 0x115F},
        {0x2E80, 0x303E},
        {0x3041, 0x33FF},
        {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF},
        {0xAC00, 0xD7A3},
        {0xF900, 0xFAFF},
        {0xFE30, 0xFE4F},
        {0xFF00, 0xFF60},
        {0xFFE0, 0xFFE6},
        {0x20000, 0x3FFFD},
    }};
    return std::any_of(wide.begin(), wide.end(),
                       [c](const auto &range) { return c >= range.first && c <= range.second; });
}

} // namespace

std::optional<QString> resolveFace(std::string_view stored, const QStringList &installed,
                                   const QStringList &japanese)
{
    const JapaneseFace *face = japaneseFace(stored);
    if (!face)
        return toQString(stored);
    for (std::string_view standIn : face->standIns) {
        const QString family = toQString(standIn);
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    if (!japanese.isEmpty())
        return japanese.first();
    return std::nullopt;
}

QFont toQFont(const TFont &font)
{
    const Resolved &face = resolved(font.name);
    QFont qfont(face.family.isEmpty() ? toQString(font.name) : face.family);
    qfont.setPixelSize(font.height);
    qfont.setStyleStrategy(QFont::PreferDefault);
    return qfont;
}

std::optional<int> knownWidth(const TFont &font, const QString &text)
{
    const JapaneseFace *face = japaneseFace(font.name);
    // Proportional faces and fallbacks with unknown metrics must be measured by loading the font.
    if (!face || !face->fixedPitch || !resolved(font.name).standIn)
        return std::nullopt;
    int halfCells = 0;
    for (char32_t c : text.toUcs4())
        halfCells += isFullWidth(c) ? 2 : 1;
    // For example, at height 13, three characters that `isFullWidth` accepts and one it rejects
    // give 7 half cells. That makes 7 × 13 / 2 = 45.5, rounded to 46.
    return static_cast<int>(std::lround(halfCells * font.height / 2.0));
}

} // namespace toolkit
