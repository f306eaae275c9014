#pragma once

#include "control.h"
#include "picture.h"
#include "widget_base.h"

#include <QPushButton>
#include <optional>

namespace toolkit {

enum class TBitBtnKind { bkCustom, bkClose };

template<> struct EnumNames<TBitBtnKind> {
    static constexpr std::array<std::string_view, 2> names {"bkCustom", "bkClose"};
};

struct BitBtnSettings {
    TBitBtnKind kind = TBitBtnKind::bkCustom; // bkClose: a click closes the window
};

// A push button with a glyph left of its caption, both centred together, drawn with raised edges,
// sunken while pressed, and a dotted rectangle while it has the focus. The caption's "&" marks the
// access key: Alt and that key press the button from anywhere in the window; while the button has
// the focus, the key alone, Enter or Space press it too.
class TBitBtn : public WidgetBase<QPushButton>, public TControl {
public:
    using Settings = BitBtnSettings;
    TBitBtn(TControl &parent, const ControlInit &init, const Settings &settings);

    std::string_view ClassName() const override { return "TBitBtn"; }
    bool IsWindowed() const override { return true; }
    bool HasColor() const override { return false; }
    bool marksAccessKey() const override { return true; }
    std::string otherProperties() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }

    // Where the glyph lies while the button is up; empty for a button without one.
    QRect glyphRect() const { return placement().glyph; }

protected:
    // Caption and Click, as Qt's button has them.
    using QPushButton::animateClick;
    using QPushButton::click;
    using QPushButton::setText;
    using QPushButton::text;

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override;

private:
    void press();

    struct Placement {
        QRect glyph;
        QRect caption;
    };
    Placement placement() const;

    struct Glyph {
        TPicture normal;
        TPicture disabled; // grey
    };

    Settings settings_;
    std::optional<Glyph> glyph_; // the close kind's
};

} // namespace toolkit
