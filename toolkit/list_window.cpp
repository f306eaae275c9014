#include "list_window.h"

#include "text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace toolkit {

namespace {

// The list itself: a table whose rows are selected whole. Home and End go to the first and the
// last row (a plain table keeps them within the row), Ctrl+C copies whole rows (a plain table
// copies the current cell), and Escape closes the window.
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
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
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

std::string toUtf8(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace

ListWindow::ListWindow(QWidget &owner, const Settings &settings)
    : QWidget(&owner, Qt::Window),
      maxRows_(settings.maxRows),
      table_(new RowTable(*this, [this] {
          QStringList lines;
          for (const std::string &row : selectedRows())
              lines << QString::fromStdString(row);
          if (!lines.isEmpty())
              QGuiApplication::clipboard()->setText(lines.join(u'\n'));
      }))
{
    setWindowTitle(toQString(settings.title));
    setFont(toQFont(settings.font));
    table_->setAccessibleName(windowTitle());
    table_->setColumnCount(static_cast<int>(settings.headings.size()));
    QStringList headings;
    for (std::string_view heading : settings.headings)
        headings << toQString(heading);
    table_->setHorizontalHeaderLabels(headings);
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
    resize(480, 320);
}

void ListWindow::addRow(std::span<const std::string> columns)
{
    // Keep the focus on the row it was on, so that a row coming in says nothing of its own.
    table_->insertRow(0);
    for (int column = 0; column < table_->columnCount(); ++column) {
        const std::size_t index = static_cast<std::size_t>(column);
        auto *cell = new QTableWidgetItem(
            index < columns.size() ? QString::fromStdString(columns[index]) : QString());
        table_->setItem(0, column, cell);
    }
    while (static_cast<std::size_t>(table_->rowCount()) > maxRows_)
        table_->removeRow(table_->rowCount() - 1);
}

void ListWindow::open()
{
    show();
    raise();
    activateWindow();
    if (table_->rowCount() > 0) {
        table_->setCurrentCell(0, 0,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        table_->scrollToTop();
    }
    table_->setFocus();
}

std::vector<std::string> ListWindow::rows() const
{
    std::vector<std::string> rows;
    for (int row = 0; row < table_->rowCount(); ++row)
        rows.push_back(toUtf8(rowText(row)));
    return rows;
}

std::vector<std::string> ListWindow::selectedRows() const
{
    std::vector<std::string> rows;
    for (int row = 0; row < table_->rowCount(); ++row) {
        if (table_->selectionModel()->isRowSelected(row, {}))
            rows.push_back(toUtf8(rowText(row)));
    }
    return rows;
}

int ListWindow::currentRow() const
{
    return table_->currentRow();
}

QString ListWindow::rowText(int row) const
{
    QStringList columns;
    for (int column = 0; column < table_->columnCount(); ++column)
        columns << table_->item(row, column)->text();
    while (!columns.isEmpty() && columns.back().isEmpty())
        columns.removeLast();
    return columns.join(u'\t');
}

} // namespace toolkit
