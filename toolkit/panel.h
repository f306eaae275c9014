#pragma once

#include "bevel.h"
#include "control.h"
#include "widget_base.h"

#include <QWidget>

namespace toolkit {

enum class TBorderStyle { bsNone, bsSingle };

template<> struct EnumNames<TBorderStyle> {
    static constexpr std::array<std::string_view, 2> names {"bsNone", "bsSingle"};
};

struct PanelSettings {
    TBevelCut bevelOuter = TBevelCut::bvRaised;
    TBevelCut bevelInner = TBevelCut::bvNone;
    int bevelWidth = 1;
    int borderWidth = 0; // a band in the panel's colour between the two bevels
    TBorderStyle borderStyle = TBorderStyle::bsNone; // bsSingle: a sunken window edge around it
};

// A panel: an outer bevel, a band in its colour, an inner bevel, and its caption centred. Its
// colour is the button face unless it stores one. Disabled, it looks the same and ignores clicks.
class TPanel : public WidgetBase<QWidget>, public TControl {
public:
    using Settings = PanelSettings;
    TPanel(TControl &parent, const ControlInit &init, const Settings &settings);

    std::string_view ClassName() const override { return "TPanel"; }
    bool IsWindowed() const override { return true; }
    std::string otherProperties() const override;
    // The area inside the edge, the bevels and the band.
    QRect ClientRect() const override;
    // A panel that can be clicked is a button.
    QAccessible::Role accessibleRole() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Settings settings_;
    bool pressed_ = false;
};

} // namespace toolkit
