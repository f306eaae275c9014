#pragma once

#include "fonts.h"
#include "narrator.h"

#include <QStringList>
#include <QWidget>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QTableWidget;

namespace toolkit {

// A window of its own beside the program's window that lists rows of text under column headings,
// the newest at the top, for as long as the program runs. It is worked with the keyboard alone:
// it opens with the focus on the newest row; Up, Down, Home and End move between rows; Ctrl+A
// selects every row; Ctrl+C copies the selected rows, one line each, their columns separated by a
// tab, and tells assistive technology so; Escape closes it. A screen reader reads each row whole.
// Rows added while it is open appear at the top without taking the focus or bringing the window
// forward.
class ListWindow final : public QWidget {
public:
    struct Settings {
        std::string_view title {}; // UTF-8
        std::span<const std::string_view> headings {}; // one per column, UTF-8
        std::size_t maxRows = 1000; // past this many, the oldest rows go
        TFont font {};
        // Told once Ctrl+C has copied: %1 the number of rows copied. UTF-8.
        std::string_view copiedMessage = "Copied %1 rows";
    };

    // A window that belongs to `owner`: it lies above it, and goes with it.
    ListWindow(QWidget &owner, const Settings &settings);

    // Adds a row at the top: one text per column (UTF-8), empty where a column says nothing.
    void addRow(std::span<const std::string> columns);
    // Shows the window, or brings it forward, with the keyboard focus on the newest row.
    void open();

    // The rows, newest first, as Ctrl+C copies them.
    std::vector<std::string> rows() const;
    // The rows now selected, as Ctrl+C copies them.
    std::vector<std::string> selectedRows() const;
    // The row the keyboard works on within the list (0 the newest), or -1 if none.
    int currentRow() const;

protected:
    // Closed, it gives the focus back to the window it belongs to.
    void closeEvent(QCloseEvent *event) override;

private:
    // Makes the table, the first time the window opens: a list never opened costs the program's
    // start nothing but the rows.
    void makeTable();
    // Puts the row at the top of the table.
    void showRow(const QStringList &row);
    void copySelectedRows();

    std::size_t maxRows_;
    QStringList headings_;
    TFont font_;
    QString copiedMessage_;
    Narrator narrator_;
    // The rows, newest first. The table shows them only while the window is open, so that a
    // hidden window tells assistive technology nothing of the rows coming in.
    std::deque<QStringList> rows_;
    QTableWidget *table_ = nullptr; // once the window has opened; a child of the window
    bool placed_ = false;
};

} // namespace toolkit
