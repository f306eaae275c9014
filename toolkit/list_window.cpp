#include "list_window.h"

#include "text.h"
#include "widget_accessible.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace toolkit {

namespace {

// The list itself: a table whose rows are selected whole. Home and End go to the first and the
// last row, in the same column (a plain table keeps them within the row), Ctrl+C copies whole rows
// (a plain table copies the current cell), and Escape closes the window.
class RowTable final : public QTableWidget {
public:
    RowTable(QWidget &window, std::function<void()> copy)
        : QTableWidget(&window),
          window_(window),
          copy_(std::move(copy))
    {
    }

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if ((action == MoveHome || action == MoveEnd) && rowCount() > 0)
            return model()->index(action == MoveHome ? 0 : rowCount() - 1,
                                  std::max(currentIndex().column(), 0));
        return QTableWidget::moveCursor(action, modifiers);
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            copy_();
            event->accept();
        } else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            window_.close();
            event->accept();
        } else {
            QTableWidget::keyPressEvent(event);
        }
    }

private:
    QWidget &window_;
    std::function<void()> copy_;
};

// A row as Ctrl+C copies it: its columns' texts separated by a tab, those that say nothing at its
// end left out.
std::string rowText(const std::vector<ListWindow::Cell> &cells)
{
    auto end = cells.end();
    while (end != cells.begin() && std::prev(end)->text.empty())
        --end;
    std::string text;
    for (auto cell = cells.begin(); cell != end; ++cell)
        text += (cell == cells.begin() ? "" : "\t") + cell->text;
    return text;
}

// Assistive technology knows the list window as a window of the program's, by its title, as it
// knows the main one; Qt would make it a mere part of one.
class ListWindowAccessible final : public WidgetAccessible {
public:
    explicit ListWindowAccessible(QWidget *window) : WidgetAccessible(window, QAccessible::Window)
    {
    }
};

QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    auto *window = dynamic_cast<ListWindow *>(object);
    return window ? new ListWindowAccessible(window) : nullptr;
}

} // namespace

ListWindow::ListWindow(QWidget &owner, const Settings &settings)
    : QWidget(&owner, Qt::Window),
      maxRows_(settings.maxRows),
      font_(settings.font),
      copiedNotice_(toQString(settings.copiedNotice)),
      nothingToCopyNotice_(toQString(settings.nothingToCopyNotice)),
      notices_(*this)
{
    static const bool accessible = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(accessible);
    setWindowTitle(toQString(settings.title));
    for (std::string_view heading : settings.headings)
        headings_ << toQString(heading);
    resize(480, 320);
    dropInterfaceMadeTooEarly(*this);
}

void ListWindow::makeTable()
{
    setFont(toQFont(font_));
    table_ = new RowTable(*this, [this] { copySelectedRows(); });
    table_->setColumnCount(static_cast<int>(headings_.size()));
    table_->setHorizontalHeaderLabels(headings_);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setShowGrid(false);
    table_->setAlternatingRowColors(true);
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);
}

ListWindow::RowId ListWindow::addRow(std::span<const Cell> columns)
{
    Row row {nextId_++, {}};
    for (qsizetype column = 0; column < headings_.size(); ++column) {
        const auto index = static_cast<std::size_t>(column);
        row.cells.push_back(index < columns.size() ? columns[index] : Cell {});
    }
    rows_.push_front(row);
    if (rows_.size() > maxRows_)
        rows_.pop_back();
    if (isVisible())
        showRow(row);
    return row.id;
}

void ListWindow::changeRow(RowId id, std::span<const Cell> columns)
{
    const auto row = std::ranges::find(rows_, id, &Row::id);
    if (row == rows_.end())
        return;
    for (std::size_t column = 0; column < row->cells.size(); ++column)
        row->cells[column] = column < columns.size() ? columns[column] : Cell {};
    if (isVisible())
        showCells(static_cast<int>(row - rows_.begin()), *row);
}

void ListWindow::showCells(int index, const Row &row)
{
    for (int column = 0; column < static_cast<int>(row.cells.size()); ++column) {
        const Cell &cell = row.cells[static_cast<std::size_t>(column)];
        QTableWidgetItem *item = table_->item(index, column);
        if (!item) {
            item = new QTableWidgetItem;
            table_->setItem(index, column, item);
        }
        item->setText(QString::fromStdString(cell.text));
        item->setData(Qt::AccessibleTextRole, QString::fromStdString(cell.spoken));
    }
}

void ListWindow::showRow(const Row &row)
{
    // The focus stays on the row it was on, so that a row coming in says nothing of its own.
    table_->insertRow(0);
    showCells(0, row);
    while (static_cast<std::size_t>(table_->rowCount()) > maxRows_)
        table_->removeRow(table_->rowCount() - 1);
}

void ListWindow::open()
{
    // First opened, it lies over the middle of the window it belongs to; then where the user
    // leaves it.
    if (!placed_ && parentWidget()) {
        move(parentWidget()->frameGeometry().center() - rect().center());
        placed_ = true;
    }
    if (!table_)
        makeTable();
    const bool opening = !isVisible();
    if (opening) {
        table_->setRowCount(0);
        for (auto row = rows_.rbegin(); row != rows_.rend(); ++row)
            showRow(*row);
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    QWidget::show();
    raise();
    if (!rows_.empty() && (opening || table_->currentRow() < 0)) {
        table_->setCurrentCell(0, 0,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table_->scrollToTop();
    }
    // The focus moves before the window asks to be activated. On Wayland, Qt 6.4 asks the
    // compositor to activate the focused window whenever the focus moves, and moving it into a
    // list opened again does so for the main window; GNOME activates each window asked for in
    // turn, so that request, coming after the list's, gave the main window the keyboard back.
    table_->setFocus();
    activateWindow();
}

std::vector<std::string> ListWindow::rows() const
{
    std::vector<std::string> rows;
    for (const Row &row : rows_)
        rows.push_back(rowText(row.cells));
    return rows;
}

std::vector<std::string> ListWindow::selectedRows() const
{
    std::vector<std::string> rows;
    if (!isVisible() || !table_)
        return rows;
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (table_->selectionModel()->isRowSelected(row, {}))
            rows.push_back(rowText(rows_[static_cast<std::size_t>(row)].cells));
    }
    return rows;
}

void ListWindow::copySelectedRows()
{
    QStringList lines;
    for (const std::string &row : selectedRows())
        lines << QString::fromStdString(row);
    if (lines.isEmpty()) {
        notices_.tell(nothingToCopyNotice_);
        return;
    }
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
    notices_.tell(copiedNotice_.arg(lines.size()));
}

void ListWindow::closeEvent(QCloseEvent *event)
{
    if (isActiveWindow() && parentWidget())
        parentWidget()->activateWindow();
    QWidget::closeEvent(event);
}

int ListWindow::currentRow() const
{
    return isVisible() && table_ ? table_->currentRow() : -1;
}

} // namespace toolkit
