#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <algorithm>

#include "platform/forms/data_grid.h"
#include "platform/qt/keys.h"
#include "platform/qt/views/views.h"

namespace qtui {
namespace {

// The record selectors' marker of the current row: a solid triangle
// pointing at the row, `size` pixels high.
QIcon currentRowMarker(int size, const QColor& color) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    const int h = std::max(3, size / 2) | 1;  // odd: a sharp tip
    const int x = (size - h / 2) / 2, y = size / 2;
    const QPoint arrow[3] = {{x, y - h / 2}, {x + h / 2, y}, {x, y + h / 2}};
    p.setPen(color);
    p.setBrush(color);
    p.drawPolygon(arrow, 3);
    return QIcon(pixmap);
}

// A read-only table of the grid's rows; the current row is the model's, and
// a click or double click on a row goes to the model first.
class DataGridView : public ControlView {
public:
    DataGridView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), grid_(static_cast<forms::DataGrid&>(c)), widget_(new QTableWidget) {
        widget_->setObjectName(qs(c.name()));
        widget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        widget_->setSelectionBehavior(QAbstractItemView::SelectRows);
        widget_->setSelectionMode(QAbstractItemView::SingleSelection);
        widget_->setWordWrap(false);
        // Record selectors: a narrow column of blank buttons, the current
        // row's marked (no row numbers).
        QHeaderView* selectors = widget_->verticalHeader();
        selectors->setDefaultSectionSize(units().px(240));
        selectors->setSectionResizeMode(QHeaderView::Fixed);
        selectors->setSectionsClickable(false);
        selectors->setHighlightSections(false);
        selectors->setFixedWidth(units().px(kSelectorWidth));
        selectors->setIconSize(QSize(units().px(kSelectorWidth) - 4, units().px(kSelectorWidth) - 4));
        marker_ = currentRowMarker(units().px(kSelectorWidth) - 4,
                                   selectors->palette().color(QPalette::ButtonText));
        widget_->horizontalHeader()->setHighlightSections(false);
        watch(widget_);
        viewport_ = widget_->viewport();
        watch(viewport_);
        fill();
    }
    QWidget* widget() const override { return widget_; }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Rows:
            case forms::Property::Columns: fill(); break;
            case forms::Property::Row: showRow(); break;
            case forms::Property::Style:
                widget_->verticalHeader()->setVisible(grid_.recordSelectors());
                break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    bool keyPressed(QKeyEvent& e) override {
        // Rows are walked with the arrows and page keys; the model's KeyDown
        // sees the key first and the new row fires RowColChange.
        int page = std::max(1, widget_->viewport()->height() / std::max(1, widget_->rowHeight(0)));
        int last = grid_.rowCount() - 1;
        int row = grid_.row();
        int target = -2;
        switch (e.key()) {
            case Qt::Key_Up: target = row - 1; break;
            case Qt::Key_Down: target = row + 1; break;
            case Qt::Key_PageUp: target = row - page; break;
            case Qt::Key_PageDown: target = row + page; break;
            case Qt::Key_Home: target = 0; break;
            case Qt::Key_End: target = last; break;
            default: return ControlView::keyPressed(e);
        }
        KeyInput in = translateKey(e);
        control().userKeyDown(in.keyCode, in.shift);
        if (detached() || last < 0) return true;
        target = std::clamp(target, 0, last);
        if (target != grid_.row()) grid_.userMoveRow(target);
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Checked first: the table may be half destroyed when it is detached.
        if (!detached() && watched == viewport_ &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
            auto& e = static_cast<QMouseEvent&>(*event);
            QModelIndex index = widget_->indexAt(e.position().toPoint());
            if (e.button() == Qt::LeftButton && index.isValid()) {
                int col = columnOf(index.column());
                if (event->type() == QEvent::MouseButtonDblClick) grid_.userActivateRow(index.row(), col);
                else grid_.userSelectRow(index.row(), col);
                if (!detached()) showRow();
                return true;
            }
        }
        return ControlView::eventFilter(watched, event);
    }

private:
    // The model's column of a shown column (hidden columns are skipped).
    int columnOf(int shown) const {
        return shown >= 0 && shown < static_cast<int>(shownColumns_.size())
                   ? shownColumns_[static_cast<std::size_t>(shown)]
                   : -1;
    }

    void fill() {
        Updating guard(*this);
        shownColumns_.clear();
        for (int i = 0; i < grid_.columnCount(); ++i)
            if (grid_.column(i).visible) shownColumns_.push_back(i);
        int rows = grid_.rowCount();
        widget_->clear();
        widget_->setColumnCount(static_cast<int>(shownColumns_.size()));
        widget_->setRowCount(rows);
        QStringList headers;
        for (std::size_t k = 0; k < shownColumns_.size(); ++k) {
            const forms::GridColumn& col = grid_.column(shownColumns_[k]);
            headers << qs(col.caption);
            widget_->setColumnWidth(static_cast<int>(k), units().px(col.width));
        }
        widget_->setHorizontalHeaderLabels(headers);
        for (int r = 0; r < rows; ++r) widget_->setVerticalHeaderItem(r, new QTableWidgetItem);
        marked_ = -1;
        // Heads of several lines wrap their captions on words.
        QHeaderView* head = widget_->horizontalHeader();
        head->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        head->setFixedHeight(grid_.headLines() * head->fontMetrics().lineSpacing() + 8);
        for (int r = 0; r < rows; ++r) {
            for (std::size_t k = 0; k < shownColumns_.size(); ++k) {
                int c = shownColumns_[k];
                const forms::GridColumn& col = grid_.column(c);
                auto* item = new QTableWidgetItem(qs(grid_.cellText(r, c)));
                std::string picture = grid_.cellPicture(r, c);
                if (!picture.empty()) {
                    // A picture in place of the value: its file when there
                    // is one, else its name.
                    QIcon icon(qs(picture));
                    if (!icon.isNull()) {
                        item->setIcon(icon);
                        item->setText(QString());
                    } else {
                        item->setText(qs(picture));
                    }
                }
                item->setTextAlignment(alignmentOf(col.alignment));
                widget_->setItem(r, static_cast<int>(k), item);
            }
        }
        widget_->verticalHeader()->setVisible(grid_.recordSelectors());
        showRow();
    }

    void showRow() {
        Updating guard(*this);
        int row = grid_.row();
        markRow(row);
        if (row < 0 || row >= widget_->rowCount()) {
            widget_->clearSelection();
            return;
        }
        widget_->selectRow(row);
        widget_->scrollToItem(widget_->item(row, 0));
    }

    // The marker moves to `row` (-1: no row is current).
    void markRow(int row) {
        if (row == marked_) return;
        if (QTableWidgetItem* old = marked_ >= 0 ? widget_->verticalHeaderItem(marked_) : nullptr)
            old->setIcon(QIcon());
        marked_ = -1;
        if (QTableWidgetItem* now = row >= 0 ? widget_->verticalHeaderItem(row) : nullptr) {
            now->setIcon(marker_);
            marked_ = row;
        }
    }

    // Twips: as narrow as the classic grid's selectors.
    static constexpr int kSelectorWidth = 255;
    forms::DataGrid& grid_;
    QTableWidget* widget_;
    QIcon marker_;
    int marked_ = -1;
    QWidget* viewport_ = nullptr;
    std::vector<int> shownColumns_;
};

}  // namespace

std::unique_ptr<ControlView> makeDataGridView(forms::Control& c, FormView& owner) {
    return std::make_unique<DataGridView>(c, owner);
}

}  // namespace qtui
