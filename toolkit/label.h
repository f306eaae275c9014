#pragma once

#include "control.h"

#include <QWidget>

namespace toolkit {

struct LabelProps {
    bool transparent = false; // paints no background of its own
    bool autoSize = true; // sizes itself to its caption, its left edge fixed
};

// One line of text painted on the parent's surface.
class TLabel : public QWidget, public TControl {
public:
    TLabel(TControl &parent, const ControlInit &init, const LabelProps &props);

    std::string_view ClassName() const override { return "TLabel"; }
    bool IsWindowed() const override { return false; }
    std::string otherProperties() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override;
    // The nominal box is as high as the characters; the widget reaches down to the descent.
    QRect widgetGeometry() const override;

private:
    void fitToCaption();

    LabelProps props_;
};

} // namespace toolkit
