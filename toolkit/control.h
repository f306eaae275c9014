#pragma once

#include "colors.h"
#include "cursors.h"
#include "fonts.h"
#include "object.h"

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace toolkit {

class TControl;

// What a layout row tells assistive technology about its control. A control's accessible name is
// its label followed by its caption (or by `emptyText` while the caption is empty).
struct AccessibleInit {
    std::string_view label {}; // UTF-8; a picture's is a short description of what it shows
    std::string_view emptyText {}; // said in place of an empty caption
    bool captionCovered = false; // the caption lies under child controls and is never seen
    bool decoration = false; // not presented at all, and its changes are not reported
};

// The result that a control's showing completes (result_watch.h): it lasts while the control is
// visible. Everything the window does with a result (copies, tells, hands its listeners) comes
// from this one part of a row; a row whose `places` are empty stands for no result.
struct ResultInit {
    // The controls whose captions make the result, in the order of its places, as the Copy key
    // (Ctrl+C) copies it. The list outlives the window, as the layout's tables do.
    std::span<const std::string_view> places {};
    // Assistive technology is told the result, once it appears and each time it changes, as one
    // notification in the words of these controls (a container's: its name and the names of the
    // controls it shows, in reading order), or as its places are heard if none is named. Name
    // changes inside them are reported only then, so that a running draw floods nothing.
    std::array<std::string_view, 2> told {};
    std::string_view title {}; // what it is the result of, for a listener to name it by; UTF-8
    // A listener's remark on the result, made from its text (UTF-8); none if null.
    std::string (*remark)(std::string_view text) = nullptr;
};

// Position and size in pixels, relative to the parent's client area.
struct TBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// What every control stores, as a layout row gives it.
struct ControlInit {
    std::string_view name {};
    std::string_view parent {}; // the parent's name, for the layout's builder
    TBounds bounds {};
    std::optional<TColor> color {}; // none: the parent's colour
    std::optional<TFont> font {}; // none: the parent's font
    std::string_view caption {}; // UTF-8
    TCursor cursor = TCursor::crDefault;
    bool visible = true;
    bool enabled = true;
    AccessibleInit accessible {};
    // A key that clicks the control from anywhere in the window while the control is on show, as
    // Qt writes key sequences ("Alt+S"); none if empty.
    std::string_view shortcut {};
    ResultInit result {};
};

// Hears of the changes of a window's controls that assistive technology is told of in a way of its
// own (the window's narrator).
class ControlObserver {
public:
    // The control's accessible name has changed.
    virtual void nameChanged(TControl &control) = 0;
    // Tells assistive technology a short message, such as the page now shown.
    virtual void tell(const QString &words) = 0;
    // The items of a list that assistive technology speaks, as one text.
    virtual QString spokenList(const QStringList &items) const = 0;

protected:
    ~ControlObserver() = default;
};

// The properties the program sets and reads on any control. Every setter does nothing when the
// value is unchanged. A control is a Qt widget; this part holds the stored values and keeps the
// widget in step with them.
class TControl : public TObject {
public:
    ~TControl() override;

    virtual std::string_view ClassName() const = 0;
    // Windowed controls lie above the graphic controls of the same parent.
    virtual bool IsWindowed() const = 0;

    TControl *Parent() const { return parent_; }
    // Whether this is `container` or lies inside it.
    bool isWithin(const TControl &container) const;

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width; }
    int Height() const { return bounds_.height; }
    void SetLeft(int left);
    void SetTop(int top);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const QString &Caption() const { return caption_; }
    void SetCaption(std::string_view caption); // UTF-8

    // Whether the control has a colour of its own to show; pictures and buttons have none.
    virtual bool HasColor() const { return true; }
    // Whether the control shows text, and so has a font and a caption; pictures do not.
    virtual bool HasText() const { return true; }
    // Whether an "&" in the caption marks an access key (access_key.h), as a button's and a tab's
    // does; other controls show the caption as it is.
    virtual bool marksAccessKey() const { return false; }
    // The stored colour, or the parent's when the control stores none.
    TColor Color() const;
    bool storesColor() const { return color_.has_value(); }
    void SetColor(TColor color);

    const TFont &Font() const { return font_; }
    bool storesFont() const { return ownFont_; }
    TCursor Cursor() const { return cursor_; }

    // The click handler, and a click as the user makes it: it runs the handler only while the
    // control is enabled.
    std::function<void()> OnClick;
    void Click();
    // Whether the control and every control it lies in are visible.
    bool onShow() const;

    // The key that clicks the control (ControlInit::shortcut), and the result its showing
    // completes (ControlInit::result).
    std::string_view Shortcut() const { return shortcut_; }
    const ResultInit &Result() const { return result_; }

    QWidget &widget() { return self_; }
    const QWidget &widget() const { return self_; }
    // Where this control's children are placed.
    virtual QWidget &childSurface() const { return self_; }
    // The area that a child aligned to fill its parent takes, in this control's coordinates.
    virtual QRect ClientRect() const { return {0, 0, Width(), Height()}; }

    // Where a user's click on this control lands: a widget and a point in it.
    struct ClickSpot {
        QWidget *widget;
        QPoint at;
    };
    virtual ClickSpot clickSpot();

    // Called on every control once the whole window is built, for what needs the other controls.
    virtual void layoutFinished() { }

    // How assistive technology knows the control: its role, and the widgets below it in the
    // tree, in reading order (top to bottom, then left to right); by default its child controls
    // that are not decoration.
    const AccessibleInit &Accessible() const { return accessible_; }
    virtual QAccessible::Role accessibleRole() const = 0;
    virtual std::vector<QWidget *> accessibleChildren() const;
    // The interface of an inner widget of the control's own, such as a tab strip; none by default.
    virtual QAccessibleInterface *accessibleInterfaceOf(QWidget &) const { return nullptr; }

    // Stored properties beyond the common ones, as "Name value" pairs for the layout dump.
    virtual std::string otherProperties() const { return {}; }

protected:
    // `self` is the widget that this control is; it must already be parented to `parent`.
    TControl(QWidget &self, TControl *parent, const ControlInit &init);

    // Finishes a derived control's construction, once the control is whole: pointer, stacking
    // place and geometry, and the interface assistive technology gets of it.
    void finishConstruction();
    // Places the widget after a change of the stored bounds.
    virtual void applyBounds();
    // The widget's geometry for the stored bounds; a label, say, paints below its nominal box.
    virtual QRect widgetGeometry() const;
    // Resizes a control that sizes itself to its content; the program never sets a size.
    void setStoredSize(int width, int height);

    virtual void captionChanged();
    // What the window's controls tell of their changes; a control takes its parent's.
    void setObserver(ControlObserver &observer) { observer_ = &observer; }
    // Tells assistive technology a short message through the window's observer.
    void tell(const QString &words);
    // The items as one text for assistive technology, joined as the window's observer joins a
    // spoken list; one space apart in a control outside any window.
    QString spokenList(const QStringList &items) const;

private:
    void colorChanged();

    QWidget &self_;
    TControl *parent_;
    TBounds bounds_;
    std::optional<TColor> color_;
    TFont font_;
    bool ownFont_;
    QString caption_;
    TCursor cursor_;
    bool visible_;
    bool enabled_;
    AccessibleInit accessible_;
    std::string_view shortcut_;
    ResultInit result_;
    ControlObserver *observer_;
};

// The control behind a widget, if the widget is one.
TControl *controlOf(QWidget *widget);

// The controls among `controls` that the row of `naming` names, in order, for what `relation`
// says ("told", "places"); empty names are unused places of the row's list. Throws
// std::logic_error if a name is not in the window.
std::vector<TControl *> rowsNamed(std::span<TControl *const> controls,
                                  std::span<const std::string_view> names, const TControl &naming,
                                  std::string_view relation);

} // namespace toolkit
