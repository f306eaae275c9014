#include "list_window.h"

#include "text.h"

#include <QAccessibleWidget>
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

// A row as Ctrl+C copies it: its columns separated by a tab, those that say nothing at its end
// left out.
std::string copiedText(QStringList columns)
{
    while (!columns.isEmpty() && columns.back().isEmpty())
        columns.removeLast();
    return columns.join(u'\t').toStdString();
}

// Assistive technology knows the list window as a window of the program's, by its title, as it
// knows the main one; Qt would make it a mere part of one.
QAccessibleInterface *accessibleFor(const QString &, QObject *object)
{
    auto *window = dynamic_cast<ListWindow *>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

} // namespace

ListWindow::ListWindow(QWidget &owner, const Settings &settings)
    : QWidget(&owner, Qt::Window),
      maxRows_(settings.maxRows),
      font_(settings.font),
      copiedMessage_(toQString(settings.copiedMessage)),
      narrator_(*this, QString())
{
    static const bool accessible = (QAccessible::installFactory(accessibleFor), true);
    Q_UNUSED(accessible);
    setWindowTitle(toQString(settings.title));
    for (std::string_view heading : settings.headings)
        headings_ << toQString(heading);
    resize(480, 320);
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

void ListWindow::addRow(std::span<const std::string> columns)
{
    QStringList row;
    for (qsizetype column = 0; column < headings_.size(); ++column) {
        const auto index = static_cast<std::size_t>(column);
        row << (index < columns.size() ? QString::fromStdString(columns[index]) : QString());
    }
    rows_.push_front(row);
    if (rows_.size() > maxRows_)
        rows_.pop_back();
    if (isVisible())
        showRow(row);
}

void ListWindow::showRow(const QStringList &row)
{
    // The focus stays on the row it was on, so that a row coming in says nothing of its own.
    table_->insertRow(0);
    for (int column = 0; column < row.size(); ++column)
        table_->setItem(0, column, new QTableWidgetItem(row[column]));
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
    if (!isVisible()) {
        table_->setRowCount(0);
        for (auto row = rows_.rbegin(); row != rows_.rend(); ++row)
            showRow(*row);
    }
    QWidget::show();
    raise();
    activateWindow();
    if (!rows_.empty()) {
        table_->setCurrentCell(0, 0,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table_->scrollToTop();
    }
    table_->setFocus();
}

std::vector<std::string> ListWindow::rows() const
{
    std::vector<std::string> rows;
    for (const QStringList &row : rows_)
        rows.push_back(copiedText(row));
    return rows;
}

std::vector<std::string> ListWindow::selectedRows() const
{
    std::vector<std::string> rows;
    if (!isVisible() || !table_)
        return rows;
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (table_->selectionModel()->isRowSelected(row, {}))
            rows.push_back(copiedText(rows_[static_cast<std::size_t>(row)]));
    }
    return rows;
}

void ListWindow::copySelectedRows()
{
    QStringList lines;
    for (const std::string &row : selectedRows())
        lines << QString::fromStdString(row);
    if (lines.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(lines.join(u'\n'));
    narrator_.tell(copiedMessage_.arg(lines.size()));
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
