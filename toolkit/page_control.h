#pragma once

#include "control.h"
#include "widget_base.h"

#include <QWidget>
#include <vector>

namespace toolkit {

class TPageControl;
class TabStrip;

struct TabSheetSettings { };

// One page of a page control; its caption is the tab's text. Only the active page is visible.
class TTabSheet : public WidgetBase<QWidget>, public TControl {
public:
    using Settings = TabSheetSettings;
    TTabSheet(TControl &parent, const ControlInit &init, const Settings &settings = {});

    std::string_view ClassName() const override { return "TTabSheet"; }
    bool IsWindowed() const override { return true; }
    // A click on a page is a click on its tab.
    ClickSpot clickSpot() override;
    // Known to assistive technology by its tab's caption.
    QAccessible::Role accessibleRole() const override { return QAccessible::Pane; }
    bool marksAccessKey() const override { return true; }

    TPageControl &PageControl() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void captionChanged() override; // the tab shows the new caption

private:
    friend class TPageControl;
    void setShown(bool shown); // as the page control switches pages
};

struct PageControlSettings {
    std::string_view activePage {}; // the page shown at start; the first page if empty
};

// Tabs across the top, one per page, above a framed area where the active page lies. A click on
// a tab shows its page; Ctrl+Tab and Ctrl+Shift+Tab show the next and the previous page from
// anywhere in the window, wrapping around; the arrow keys move between tabs while the tab strip
// has the keyboard focus. A page shown while the focus is elsewhere is told by its name, as the
// focus on its tab would tell it.
class TPageControl : public WidgetBase<QWidget>, public TControl {
public:
    using Settings = PageControlSettings;
    TPageControl(TControl &parent, const ControlInit &init, const Settings &settings);

    std::string_view ClassName() const override { return "TPageControl"; }
    bool IsWindowed() const override { return true; }
    std::string otherProperties() const override;
    // Holds the tab strip, a list of the pages' tabs, and the pages.
    QAccessible::Role accessibleRole() const override { return QAccessible::Grouping; }
    std::vector<QWidget *> accessibleChildren() const override;
    QAccessibleInterface *accessibleInterfaceOf(QWidget &inner) const override;
    // Shows the page stored as the one shown at start, now that every page exists.
    void layoutFinished() override;

    // The pages in the order of their tabs.
    const std::vector<TTabSheet *> &pages() const { return pages_; }
    TTabSheet *ActivePage() const;
    void SetActivePage(TTabSheet *page);

    // Shows the page after (or before) the active one, going round at either end.
    void SelectNextPage(bool forward);

    // What assistive technology hears of a page's tab beyond its name: the shortcuts of the
    // controls on the page that have one, each as that control's tooltip tells it ("Alt+S で
    // スタート"), in the order of the page's widgets, as a spoken list.
    QString tabDescription(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TTabSheet;
    void addPage(TTabSheet &page);
    int indexOf(const TTabSheet &page) const; // -1 for a page of another control
    void pageCaptionChanged(const TTabSheet &page);
    QRect pageRect() const;
    void showPage(int index);

    Settings settings_;
    TabStrip *tabStrip_;
    std::vector<TTabSheet *> pages_;
};

} // namespace toolkit
