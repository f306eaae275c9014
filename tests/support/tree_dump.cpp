/*
 * Writes a window as text lines for golden comparison: the form and each control through
 * controlLine, which reads shared properties through the property tables so values print as traces
 * write them, then each timer, the tab order along Qt's focus chain, and the stacking of every
 * parent with more than one child control.
 */
#include "tree_dump.h"

#include "properties.h"

#include <QWidget>
#include <sstream>

namespace {

std::string fontText(const toolkit::TFont &font)
{
    return "\"" + std::string(font.name) + "\" " + std::to_string(font.height) + "px "
        + std::string(toolkit::nameOf(font.color));
}

std::string controlLine(const toolkit::TControl &control)
{
    using support::controlProperty;
    // Every property value goes through written, so numbers, booleans and captions appear exactly
    // as scenario files write them.
    const auto value = [&](const support::ControlProperty &property) {
        return support::written(property.read(control));
    };
    std::ostringstream line;
    line << control.Name() << ' ' << control.ClassName() << " in "
         << (control.Parent() ? control.Parent()->Name() : std::string("desktop")) << " at "
         << value(controlProperty("Left")) << ',' << value(controlProperty("Top")) << " size "
         << value(controlProperty("Width")) << 'x' << value(controlProperty("Height"));
    // controlProperty is consteval, so a misspelled property name fails to build rather than at
    // run time; Color is written only for controls whose has check passes.
    if (constexpr auto &color = controlProperty("Color"); color.has(control))
        line << "; Color " << value(color) << (control.storesColor() ? "" : " (parent's)");
    if (control.HasText()) {
        line << "; Font " << fontText(control.Font()) << (control.storesFont() ? "" : " (parent's)")
             << "; Caption " << value(controlProperty("Caption"));
    }
    line << "; Cursor " << toolkit::nameOf(control.Cursor()) << "; Visible "
         << value(controlProperty("Visible")) << "; Enabled " << value(controlProperty("Enabled"));
    if (const std::string other = control.otherProperties(); !other.empty())
        line << "; " << other;
    return line.str();
}

} // namespace

std::string dumpTree(toolkit::TForm &form)
{
    std::ostringstream dump;
    dump << controlLine(form) << "; client " << form.ClientWidth() << 'x' << form.ClientHeight()
         << '\n';
    for (const toolkit::TControl *control : form.controls())
        dump << controlLine(*control) << '\n';
    for (const auto &timer : form.timers()) {
        dump << timer->Name() << " TTimer";
        for (const support::TimerProperty &property : support::timerProperties)
            dump << ' ' << property.name << ' ' << support::written(property.read(*timer));
        dump << '\n';
    }

    dump << "tab order:";
    QWidget *first = &form;
    // The focus chain is circular; the loop stops when the next widget would be the form again, so
    // each widget is visited once.
    for (QWidget *widget = first;; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(&form)
            && widget->isEnabled()) {
            // A focusable widget may be a control's inner part, so parents are climbed to the
            // nearest widget that maps to a control.
            for (QWidget *owner = widget; owner; owner = owner->parentWidget()) {
                if (const toolkit::TControl *control = toolkit::controlOf(owner)) {
                    dump << ' ' << control->Name();
                    break;
                }
            }
        }
        if (widget->nextInFocusChain() == first)
            break;
    }
    dump << '\n';

    const auto stacking = [&](toolkit::TControl &parent) {
        std::ostringstream line;
        int count = 0;
        for (QObject *child : parent.childSurface().children()) {
            if (const auto *control = dynamic_cast<const toolkit::TControl *>(child)) {
                line << ' ' << control->Name();
                ++count;
            }
        }
        // A parent with zero or one child control has no order worth listing, so no line is
        // written for it.
        if (count > 1)
            dump << "stacking in " << parent.Name() << ", bottom to top:" << line.str() << '\n';
    };
    stacking(form);
    for (toolkit::TControl *control : form.controls())
        stacking(*control);
    return dump.str();
}
