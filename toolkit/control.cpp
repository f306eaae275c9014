/*
 * Keeps a control's stored state (bounds, colour, font, caption, visibility, enablement) beside
 * the QWidget it drives. Each setter returns early when the value is unchanged, and otherwise
 * stores it and pushes it to the widget. Derived constructors build TControl first and call
 * finishConstruction once their own setup is done. Colour and font fall back on the parent. The
 * observer, taken from the parent, hears of caption changes and of words to speak. rowsNamed and
 * controlOf map names and widgets to controls.
 */
#include "control.h"

#include "text.h"
#include "widget_accessible.h"

#include <QWidget>
#include <algorithm>
#include <stdexcept>
#include <utility>

namespace toolkit {

namespace {

// A control without a font of its own takes its parent's.
TFont resolvedFont(const ControlInit &init, const TControl *parent)
{
    if (init.font)
        return *init.font;
    // A copy of the parent's font as it is at construction; ownFont_ records whether one was given
    // instead.
    return parent ? parent->Font() : TFont {};
}

} // namespace

TControl::TControl(QWidget &self, TControl *parent, const ControlInit &init)
    : TObject(init.name),
      self_(self),
      parent_(parent),
      bounds_(init.bounds),
      color_(init.color),
      font_(resolvedFont(init, parent)),
      ownFont_(init.font.has_value()),
      caption_(toQString(init.caption)),
      cursor_(init.cursor),
      visible_(init.visible),
      enabled_(init.enabled),
      accessible_(init.accessible),
      shortcut_(init.shortcut),
      result_(init.result),
      observer_(parent ? parent->observer_ : nullptr)
{
    self_.setObjectName(QString::fromStdString(Name()));
    self_.setFont(toQFont(font_));
    self_.setEnabled(enabled_);
    // Hidden explicitly, so that showing the parent does not show it.
    if (!visible_)
        self_.setVisible(false);
}

TControl::~TControl() = default;

void TControl::finishConstruction()
{
    if (IsWindowed() || cursor_ != TCursor::crDefault)
        self_.setCursor(toQtCursor(cursor_));
    if (!IsWindowed()) {
        // Graphic controls are painted on the parent's surface, beneath its windowed controls,
        // among themselves in creation order.
        for (QObject *sibling : self_.parentWidget()->children()) {
            auto *control = dynamic_cast<TControl *>(sibling);
            if (control && control->IsWindowed()) {
                self_.stackUnder(&control->widget());
                break;
            }
        }
    }
    applyBounds();
    dropInterfaceMadeTooEarly(self_);
}

bool TControl::isWithin(const TControl &container) const
{
    // Starts at this control, so a control counts as within itself.
    for (const TControl *above = this; above; above = above->Parent()) {
        if (above == &container)
            return true;
    }
    return false;
}

TControl *controlOf(QWidget *widget)
{
    return dynamic_cast<TControl *>(widget);
}

std::vector<TControl *> rowsNamed(std::span<TControl *const> controls,
                                  std::span<const std::string_view> names, const TControl &naming,
                                  std::string_view relation)
{
    std::vector<TControl *> named;
    // Result follows the order of names. Empty names are skipped. A name found nowhere throws,
    // naming the row and the relation. A repeated name yields the control twice.
    for (std::string_view name : names) {
        if (name.empty())
            continue;
        const auto found = std::ranges::find(controls, name, &TControl::Name);
        if (found == controls.end())
            throw std::logic_error("layout row " + naming.Name() + " " + std::string(relation) + " "
                                   + std::string(name) + ", which is not in the window");
        named.push_back(*found);
    }
    return named;
}

void TControl::SetLeft(int left)
{
    if (left == bounds_.left)
        return;
    bounds_.left = left;
    applyBounds();
}

void TControl::SetTop(int top)
{
    if (top == bounds_.top)
        return;
    bounds_.top = top;
    applyBounds();
}

void TControl::setStoredSize(int width, int height)
{
    if (width == bounds_.width && height == bounds_.height)
        return;
    bounds_.width = width;
    bounds_.height = height;
    applyBounds();
}

void TControl::applyBounds()
{
    self_.setGeometry(widgetGeometry());
}

QRect TControl::widgetGeometry() const
{
    // Bounds are used unchanged as the geometry in the parent's coordinates.
    return {bounds_.left, bounds_.top, bounds_.width, bounds_.height};
}

void TControl::SetVisible(bool visible)
{
    if (visible == visible_)
        return;
    visible_ = visible;
    self_.setVisible(visible);
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    self_.setEnabled(enabled);
}

void TControl::SetCaption(std::string_view caption)
{
    const QString text = toQString(caption);
    if (text == caption_)
        return;
    caption_ = text;
    captionChanged();
    // Controls marked as decoration never notify the observer.
    if (observer_ && !accessible_.decoration)
        observer_->nameChanged(*this);
}

void TControl::captionChanged()
{
    self_.update();
}

TColor TControl::Color() const
{
    if (color_)
        return *color_;
    // Looked up through the parent chain on every call, ending at clBtnFace.
    return parent_ ? parent_->Color() : TColor::clBtnFace;
}

void TControl::SetColor(TColor color)
{
    if (color_ == color)
        return;
    const TColor before = Color();
    color_ = color;
    // Only a change of the effective colour repaints. Example: the parent is clTeal and the child
    // has none, so SetColor(clTeal) stores teal, Color stays teal, and nothing repaints.
    if (Color() != before)
        colorChanged();
}

void TControl::colorChanged()
{
    // Children that take this colour repaint with it.
    self_.update();
    // findChildren is recursive, so every descendant repaints, including those with a colour of
    // their own.
    for (QWidget *child : self_.findChildren<QWidget *>())
        child->update();
}

TControl::ClickSpot TControl::clickSpot()
{
    return {&self_, self_.rect().center()};
}

std::vector<QWidget *> TControl::accessibleChildren() const
{
    std::vector<TControl *> children;
    for (QObject *child : childSurface().children()) {
        auto *control = dynamic_cast<TControl *>(child);
        if (control && !control->accessible_.decoration)
            children.push_back(control);
    }
    // Siblings stack with windowed controls on top, so stacking order says nothing here.
    std::stable_sort(children.begin(), children.end(), [](const TControl *a, const TControl *b) {
        return std::pair(a->Top(), a->Left()) < std::pair(b->Top(), b->Left());
    });
    std::vector<QWidget *> widgets;
    for (TControl *control : children)
        widgets.push_back(&control->widget());
    return widgets;
}

void TControl::Click()
{
    // A disabled control ignores Click, including calls from code.
    if (enabled_ && OnClick)
        OnClick();
}

bool TControl::onShow() const
{
    // Uses the stored Visible flags of this control and every ancestor, not the widgets' state.
    for (const TControl *control = this; control; control = control->Parent()) {
        if (!control->Visible())
            return false;
    }
    return true;
}

void TControl::tell(const QString &words)
{
    if (observer_)
        observer_->tell(words);
}

QString TControl::spokenList(const QStringList &items) const
{
    // Without an observer, the items are joined with spaces.
    return observer_ ? observer_->spokenList(items) : items.join(u' ');
}

} // namespace toolkit
