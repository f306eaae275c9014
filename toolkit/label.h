#pragma once

#include "control.h"
#include "widget_base.h"

#include <QWidget>

namespace toolkit {

struct LabelSettings {
    bool transparent = false; // paints no background of its own
    bool autoSize = true; // sizes itself to its caption, its left edge fixed
};

// One line of text painted on the parent's surface.
class TLabel : public WidgetBase<QWidget>, public TControl {
public:
    using Settings = LabelSettings;
    TLabel(TControl &parent, const ControlInit &init, const Settings &settings);

    std::string_view ClassName() const override { return "TLabel"; }
    bool IsWindowed() const override { return false; }
    std::string otherProperties() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override;
    // The nominal box is as high as the characters; the widget reaches down to the descent.
    QRect widgetGeometry() const override;

private:
    void fitToCaption();

    Settings settings_;
};

} // namespace toolkit
