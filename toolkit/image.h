#pragma once

#include "control.h"
#include "picture.h"
#include "widget_base.h"

#include <QWidget>

namespace toolkit {

enum class TAlign { alNone, alClient };

template<> struct EnumNames<TAlign> {
    static constexpr std::array<std::string_view, 2> names {"alNone", "alClient"};
};

struct ImageSettings {
    std::string_view picture {}; // resource path; ".svg" for a vector picture, else a bitmap
    bool stretch = false; // scale the whole picture to the box, aspect not kept
    bool transparent = false; // leave a bitmap's transparent colour undrawn
    TAlign align = TAlign::alNone; // alClient: fill the parent's inner area
};

// A picture painted on the parent's surface.
class TImage : public WidgetBase<QWidget>, public TControl {
public:
    using Settings = ImageSettings;
    TImage(TControl &parent, const ControlInit &init, const Settings &settings);

    std::string_view ClassName() const override { return "TImage"; }
    bool IsWindowed() const override { return false; }
    bool HasColor() const override { return false; }
    bool HasText() const override { return false; }
    std::string otherProperties() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::Graphic; }

    // Paints the image and what lies under it now, before returning, instead of at the next
    // ordinary repaint.
    void Update();

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    Settings settings_;
    TPicture picture_;
    QRect unpaintedArea_; // where the image was since it was last painted
};

} // namespace toolkit
