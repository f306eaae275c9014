#pragma once

#include <QTabBar>

class QAccessibleInterface;

namespace toolkit {

class TPageControl;

// The tabs of a page control, drawn in the manner of the rest of the window: raised edges, button
// face tabs, the captions in the font of `owner`. The strip is one row taller than its tabs, for
// the active tab to reach the bottom of the frame's top lines where they are wider than two pixels
// (at 150 %, say).
class TabStrip final : public QTabBar {
public:
    // Tabs are 20 pixels high, the active one 2 pixels higher and wider; its lower edge covers the
    // frame's top lines, `frameTop` below the strip's top, so that it opens into the page.
    static constexpr int tabHeight = 22;
    static constexpr int frameTop = 20;
    static constexpr int frameLines = 2; // the frame's raised edge

    explicit TabStrip(TPageControl &owner);

    // The strip as assistive technology knows it: a list of its tabs, each pressable and described
    // as its page control describes it, without the scroll buttons that Qt's own view of a tab bar
    // adds. A change of the current tab is reported for the tab that loses the selection too.
    QAccessibleInterface *makeAccessible();
    QString tabDescription(int index) const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent *event) override;

private:
    QRect shownTab(int index) const;
    void drawTab(QPainter &painter, int index, const QRect &tab);
    void drawTabEdges(QPainter &painter, const QRect &tab, bool current);

    TPageControl &owner_;
    int selected_ = -1; // the current tab as last reported
};

} // namespace toolkit
