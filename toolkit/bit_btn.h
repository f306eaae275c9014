#pragma once

#include "control.h"

#include <QPixmap>
#include <QPushButton>

namespace toolkit {

enum class TBitBtnKind { bkCustom, bkClose };

template<> struct EnumNames<TBitBtnKind> {
    static constexpr std::array<std::string_view, 2> names {"bkCustom", "bkClose"};
};

struct BitBtnSettings {
    TBitBtnKind kind = TBitBtnKind::bkCustom; // bkClose: a click closes the window
};

// A push button with a glyph left of its caption, both centred together. The caption's "&" marks
// the access key: Alt and that key press the button from anywhere in the window; while the button
// has the focus, the key alone, Enter or Space press it too.
class TBitBtn : public QPushButton, public TControl {
public:
    using Settings = BitBtnSettings;
    TBitBtn(TControl &parent, const ControlInit &init, const Settings &settings);

    std::string_view ClassName() const override { return "TBitBtn"; }
    bool IsWindowed() const override { return true; }
    bool HasColor() const override { return false; }
    std::string otherProperties() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }

    QChar accessKey() const;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override;

private:
    void press();

    Settings settings_;
    QPixmap glyph_; // the normal image left, the disabled one right
};

} // namespace toolkit
