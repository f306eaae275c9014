#pragma once

#include "fonts.h"
#include "notification.h"

#include <QStringList>
#include <QWidget>
#include <cstdint>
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
// tab, and tells assistive technology so, or that there is nothing to copy; Escape closes it. A
// screen reader reads each row whole, a cell that says how it is heard in those words. Rows added
// or changed while it is open take neither the focus nor the row the keyboard is on, nor bring the
// window forward.
class ListWindow final : public QWidget {
public:
    struct Settings {
        std::string_view title {}; // UTF-8
        std::span<const std::string_view> headings {}; // one per column, UTF-8
        std::size_t maxRows = 1000; // past this many, the oldest rows go
        TFont font {};
        // Told once Ctrl+C has copied: %1 the number of rows copied. UTF-8.
        std::string_view copiedNotice = "Copied %1 rows";
        // Told when Ctrl+C finds no row selected, as in an empty list. UTF-8.
        std::string_view nothingToCopyNotice = "No rows to copy";
    };

    // One column of a row: its text as shown and copied, and, if a screen reader should hear it
    // otherwise, the words it hears. UTF-8.
    struct Cell {
        std::string text;
        std::string spoken {};
    };
    // Names a row for as long as the list holds it.
    using RowId = std::uint64_t;

    // A window that belongs to `owner`: it lies above it, and goes with it.
    ListWindow(QWidget &owner, const Settings &settings);

    // Adds a row at the top: one cell per column, empty where a column says nothing.
    RowId addRow(std::span<const Cell> columns);
    // Changes the row in place, if the list still holds it.
    void changeRow(RowId id, std::span<const Cell> columns);
    // Shows the window with the keyboard focus on the newest row, or, if it is open, brings it
    // forward (from minimised too) with the focus on the row the keyboard is on.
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
    struct Row {
        RowId id;
        std::vector<Cell> cells; // one per column
    };
    // Puts the row's cells in the table's row at `index`.
    void showCells(int index, const Row &row);
    // Puts the row at the top of the table.
    void showRow(const Row &row);
    void copySelectedRows();

    std::size_t maxRows_;
    QStringList headings_;
    TFont font_;
    QString copiedNotice_;
    QString nothingToCopyNotice_;
    Notifier notices_; // what Ctrl+C did
    // The rows, newest first. The table shows them only while the window is open, so that a
    // hidden window tells assistive technology nothing of the rows coming in.
    std::deque<Row> rows_;
    RowId nextId_ = 1;
    QTableWidget *table_ = nullptr; // once the window has opened; a child of the window
    bool placed_ = false;
};

} // namespace toolkit
