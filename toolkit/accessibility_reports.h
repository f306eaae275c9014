#pragma once

class QAccessibleEvent;
class QAccessibleInterface;

namespace toolkit {

// Where the window's accessibility reports go: the platform (Qt's AT-SPI bridge on Linux), or a
// stand-in that a test installs to see exactly what the platform would receive.
class AccessibilityReports {
public:
    // An event, as Qt's bridge takes it.
    virtual void event(QAccessibleEvent &event) = 0;
    // An object's "visible" state has changed, which Qt's bridge never reports by itself.
    virtual void visibleChanged(QAccessibleInterface &object, bool visible) = 0;
    // The window is the active one: Qt's bridge reports a window's activation only as the window
    // system makes it, so a window activated before anybody listened would never be named.
    virtual void windowActivated(QAccessibleInterface &window) = 0;

protected:
    ~AccessibilityReports() = default;
};

// From now on the toolkit's reports go to `reports`, or to the platform when it is null. Returns
// the stand-in it replaces (null: the platform).
AccessibilityReports *replaceAccessibilityReports(AccessibilityReports *reports);

// Qt's accessibility update handler while the toolkit's accessibility is installed. It passes every
// event on, with what a screen reader that keeps a copy of the tree needs beyond what Qt 6.4 sends
// for it, and nothing about decoration (controls whose row leaves them out), whatever Qt reports of
// it (every move too, from Qt 6.11 on):
// - an object shown or hidden changes its "visible" state too, not only "showing": Qt keeps the
//   two as one, but its bridge reports only "showing", and a client that read an object while it
//   was hidden would go on taking it for invisible;
// - the focus entering a widget whose focus lies on an item of its own (the current tab of a tab
//   strip) is reported on that item, so that the screen reader names it rather than the list.
void reportAccessibility(QAccessibleEvent *event);

// Reports the active window and where the focus is once assistive technology has switched
// accessibility on: the window may have been activated and taken its focus before, when nobody
// listened (a screen reader's bridge connects while the program starts, later on a busy machine),
// and Qt reports both only as they change. Installed as one of Qt's accessibility activation
// observers.
void reportWindowAndFocusWhenSwitchedOn(bool active);

} // namespace toolkit
