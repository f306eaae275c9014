#pragma once

#include "control.h"
#include "widget_base.h"

#include <QWidget>

namespace toolkit {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

template<> struct EnumNames<TAlignment> {
    static constexpr std::array<std::string_view, 3> names {"taLeftJustify", "taRightJustify",
                                                            "taCenter"};
};
template<> struct EnumNames<TStaticBorderStyle> {
    static constexpr std::array<std::string_view, 3> names {"sbsNone", "sbsSingle", "sbsSunken"};
};

struct StaticTextSettings {
    TAlignment alignment = TAlignment::taLeftJustify;
    bool autoSize = true;
    TStaticBorderStyle borderStyle = TStaticBorderStyle::sbsNone;
};

// A box of text on its colour: the text aligned along the top line, an optional one-pixel edge,
// fixed in size unless it sizes itself to its caption.
class TStaticText : public WidgetBase<QWidget>, public TControl {
public:
    using Settings = StaticTextSettings;
    TStaticText(TControl &parent, const ControlInit &init, const Settings &settings);

    std::string_view ClassName() const override { return "TStaticText"; }
    bool IsWindowed() const override { return true; }
    std::string otherProperties() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override;

private:
    int edgeWidth() const;
    void fitToCaption();

    Settings settings_;
};

} // namespace toolkit
