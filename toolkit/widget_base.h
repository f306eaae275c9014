#pragma once

namespace toolkit {

// The Qt widget class that a control is made of, with Qt's own accessors of what the control
// stores (its place and size, visibility, enabling, caption, font, cursor, repainting and name)
// kept inside the control: called from outside, `setVisible()`, `font()`, `show()` and the like
// would change or read the widget behind the stored value's back. The program uses the control's
// own members (`SetVisible`, `Font`, `Show`, ...); whatever else needs the widget reaches it
// through `TControl::widget()`.
template<class QtWidget> class WidgetBase : public QtWidget {
public:
    using QtWidget::QtWidget;

protected:
    // Left, Top, Width, Height
    using QtWidget::geometry;
    using QtWidget::height;
    using QtWidget::move;
    using QtWidget::pos;
    using QtWidget::resize;
    using QtWidget::setGeometry;
    using QtWidget::size;
    using QtWidget::width;
    using QtWidget::x;
    using QtWidget::y;
    // Visible, Show
    using QtWidget::hide;
    using QtWidget::isHidden;
    using QtWidget::isVisible;
    using QtWidget::setHidden;
    using QtWidget::setVisible;
    using QtWidget::show;
    using QtWidget::showFullScreen;
    using QtWidget::showMaximized;
    using QtWidget::showMinimized;
    using QtWidget::showNormal;
    // Enabled
    using QtWidget::isEnabled;
    using QtWidget::setDisabled;
    using QtWidget::setEnabled;
    // Caption
    using QtWidget::setWindowTitle;
    using QtWidget::windowTitle;
    // Font
    using QtWidget::font;
    using QtWidget::setFont;
    // Cursor
    using QtWidget::cursor;
    using QtWidget::setCursor;
    using QtWidget::unsetCursor;
    // Update
    using QtWidget::repaint;
    using QtWidget::update;
    // Name
    using QtWidget::objectName;
    using QtWidget::setObjectName;
};

} // namespace toolkit
