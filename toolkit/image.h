#pragma once

#include "control.h"
#include "picture.h"

#include <QWidget>

namespace toolkit {

enum class TAlign { alNone, alClient };

struct ImageProps {
    std::string_view picture {}; // resource path; ".svg" for a vector picture, else a bitmap
    bool stretch = false; // scale the whole picture to the box, aspect not kept
    bool transparent = false; // leave a bitmap's transparent colour undrawn
    TAlign align = TAlign::alNone; // alClient: fill the parent's inner area
};

// A picture painted on the parent's surface.
class TImage : public QWidget, public TControl {
public:
    TImage(TControl &parent, const ControlInit &init, const ImageProps &props);

    std::string_view ClassName() const override { return "TImage"; }
    bool IsWindowed() const override { return false; }
    bool HasColor() const override { return false; }
    std::string otherProperties() const override;

    // Paints the image and what lies under it now, before returning, instead of at the next
    // ordinary repaint.
    void Update();

protected:
    void paintEvent(QPaintEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    ImageProps props_;
    TPicture picture_;
    QRect unpaintedArea_; // where the image was since it was last painted
};

} // namespace toolkit
