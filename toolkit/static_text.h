#pragma once

#include "control.h"

#include <QWidget>

namespace toolkit {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TStaticBorderStyle { sbsNone, sbsSingle, sbsSunken };

struct StaticTextProps {
    TAlignment alignment = TAlignment::taLeftJustify;
    bool autoSize = true;
    TStaticBorderStyle borderStyle = TStaticBorderStyle::sbsNone;
};

// A box of text on its colour: the text aligned along the top line, an optional one-pixel edge,
// fixed in size unless it sizes itself to its caption.
class TStaticText : public QWidget, public TControl {
public:
    TStaticText(TControl &parent, const ControlInit &init, const StaticTextProps &props);

    std::string_view ClassName() const override { return "TStaticText"; }
    bool IsWindowed() const override { return true; }
    std::string otherProperties() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override;

private:
    int edgeWidth() const;
    void fitToCaption();

    StaticTextProps props_;
};

} // namespace toolkit
