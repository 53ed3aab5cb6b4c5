#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <QFontMetricsF>

#include "platform/forms/data_grid.h"
#include "platform/qt/form_view.h"
#include "platform/qt/keys.h"
#include "platform/qt/renderer.h"
#include "platform/qt/views/data_grid_model.h"
#include "platform/qt/views/data_grid_style.h"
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

// A read-only table over the grid's rows; the current row is the model's, and
// a click or double click on a row goes to the model first. A column the
// user drags wider keeps its width in the model while the window is open.
class DataGridView : public ControlView {
public:
    DataGridView(forms::Control& c, FormView& owner)
        : ControlView(c, owner), grid_(static_cast<forms::DataGrid&>(c)), widget_(new GridTable) {
        widget_->setObjectName(qs(c.name()));
        widget_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The highlight is the model's current row and nothing else: the table
        // selects nothing by itself (a press held and dragged onto another
        // row, a right press, a typed search), and showRow() selects.
        widget_->setSelectionBehavior(QAbstractItemView::SelectRows);
        widget_->setSelectionMode(QAbstractItemView::NoSelection);
        widget_->setWordWrap(false);
        // Cells and heads are clipped at their edge, never shortened with "…".
        widget_->setTextElideMode(Qt::ElideNone);
        widget_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
        QStyle* style = dataGridStyle();
        widget_->setStyle(style);
        // Record selectors: a narrow column of blank buttons, the current
        // row's marked (no row numbers).
        QHeaderView* selectors = widget_->verticalHeader();
        selectors->setStyle(style);
        selectors->setDefaultSectionSize(units().px(240));
        selectors->setSectionResizeMode(QHeaderView::Fixed);
        selectors->setSectionsClickable(false);
        selectors->setHighlightSections(false);
        selectors->setFixedWidth(units().px(kSelectorWidth));
        selectors->setIconSize(QSize(units().px(kSelectorWidth) - 4, units().px(kSelectorWidth) - 4));
        QHeaderView* head = widget_->horizontalHeader();
        head->setStyle(style);
        head->setHighlightSections(false);
        model_ = new DataGridModel(grid_,
                                   currentRowMarker(units().px(kSelectorWidth) - 4,
                                                    selectors->palette().color(QPalette::ButtonText)),
                                   QSize(units().px(kSelectorWidth), selectors->defaultSectionSize()), widget_);
        widget_->setModel(model_);
        // Whatever else moves the table's highlight or current cell is put
        // back on the model's row.
        const auto restore = [this] {
            if (!updating() && !detached()) showRow();
        };
        QObject::connect(widget_->selectionModel(), &QItemSelectionModel::selectionChanged, this, restore);
        QObject::connect(widget_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, restore);
        QObject::connect(head, &QHeaderView::sectionResized, this, [this](int shown, int, int size) {
            if (updating() || detached()) return;
            const int c = model_->gridColumn(shown);
            if (c >= 0) grid_.setColumnWidth(c, units().twips(size));
        });
        watch(widget_);
        viewport_ = widget_->viewport();
        watch(viewport_);
        selectors_ = selectors->viewport();
        watch(selectors_);
        applyColumns();
        showRow();
    }
    ~DataGridView() override {
        if (model_) model_->detach();
    }
    QWidget* widget() const override { return widget_; }

    void detach() override {
        if (model_) model_->detach();
        ControlView::detach();
    }

    void sync(forms::Property p) override {
        Updating guard(*this);
        switch (p) {
            case forms::Property::Rows:
                model_->reload();
                applyColumns();
                showRow();
                break;
            case forms::Property::Columns:
                if (shownChanged()) {
                    model_->reload();
                    showRow();
                } else if (model_->columnCount() > 0) {
                    emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
                    if (model_->rowCount() > 0)
                        emit model_->dataChanged(model_->index(0, 0),
                                                 model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
                }
                applyColumns();
                break;
            case forms::Property::Row: showRow(); break;
            case forms::Property::Style:
                widget_->verticalHeader()->setVisible(grid_.recordSelectors());
                break;
            case forms::Property::Font:
                ControlView::sync(p);
                applyColumns();  // the head's height follows its lines
                break;
            default: ControlView::sync(p); break;
        }
    }

protected:
    bool keyPressed(QKeyEvent& e) override {
        // Rows are walked with the arrows and page keys; the model's KeyDown
        // sees the key first and the new row fires RowColChange.
        int page = std::max(1, widget_->viewport()->height() / std::max(1, widget_->verticalHeader()->defaultSectionSize()));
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
        if (target != grid_.row()) {
            Renderer::PaintHold hold(owner().renderer());
            grid_.userMoveRow(target);
        }
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Checked first: the table may be half destroyed when it is detached.
        if (!detached() && watched == viewport_ &&
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
            auto& e = static_cast<QMouseEvent&>(*event);
            QModelIndex index = widget_->indexAt(e.position().toPoint());
            if (e.button() == Qt::LeftButton && index.isValid()) {
                int col = model_->gridColumn(index.column());
                if (event->type() == QEvent::MouseButtonDblClick) {
                    grid_.userActivateRow(index.row(), col);
                } else {
                    // The user's move is painted once, when its handlers are done.
                    Renderer::PaintHold hold(owner().renderer());
                    grid_.userSelectRow(index.row(), col);
                }
                if (!detached()) showRow();
                return true;
            }
        }
        // A record selector chooses its row as a click on its cells does,
        // in the column the grid is in.
        if (!detached() && watched == selectors_ && event->type() == QEvent::MouseButtonPress) {
            auto& e = static_cast<QMouseEvent&>(*event);
            const int row = widget_->verticalHeader()->logicalIndexAt(e.position().toPoint());
            if (e.button() == Qt::LeftButton && row >= 0 && row < model_->rowCount()) {
                Renderer::PaintHold hold(owner().renderer());
                grid_.userSelectRow(row);
                if (!detached()) showRow();
                return true;
            }
        }
        return ControlView::eventFilter(watched, event);
    }

private:
    // True when the grid's shown columns are no longer the table's.
    bool shownChanged() const {
        int shown = 0;
        for (int i = 0; i < grid_.columnCount(); ++i) {
            if (!grid_.column(i).visible) continue;
            if (model_->gridColumn(shown++) != i) return true;
        }
        return shown != model_->columnCount();
    }

    // Widths and heads as the grid says; a table reset forgets them.
    void applyColumns() {
        Updating guard(*this);
        QHeaderView* head = widget_->horizontalHeader();
        for (int k = 0; k < model_->columnCount(); ++k) {
            const int w = units().px(grid_.column(model_->gridColumn(k)).width);
            if (head->sectionSize(k) != w) widget_->setColumnWidth(k, w);
        }
        // Heads of several lines wrap their captions on words; one line
        // never wraps.
        const int lines = grid_.headLines();
        head->setDefaultAlignment(lines > 1 ? Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap)
                                            : Qt::Alignment(Qt::AlignCenter));
        const double text = std::ceil(lines * QFontMetricsF(head->font()).lineSpacing());
        head->setFixedHeight(static_cast<int>(text) + 2 * dataGridHeaderMargin() + 2);
        widget_->verticalHeader()->setVisible(grid_.recordSelectors());
    }

    void showRow() {
        Updating guard(*this);
        int row = grid_.row();
        model_->markRow(row);
        QItemSelectionModel* selection = widget_->selectionModel();
        if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0) {
            selection->clear();
            return;
        }
        // The current cell in the column at the left edge, where the
        // table's own row selection would put it.
        const int left = std::max(0, widget_->horizontalHeader()->logicalIndexAt(0));
        selection->setCurrentIndex(model_->index(row, left), QItemSelectionModel::NoUpdate);
        selection->select(model_->index(row, left),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        widget_->scrollTo(model_->index(row, 0));
    }

    // Twips: as narrow as the classic grid's selectors.
    static constexpr int kSelectorWidth = 255;
    forms::DataGrid& grid_;
    QTableView* widget_;
    QPointer<DataGridModel> model_;
    QWidget* viewport_ = nullptr;
    QWidget* selectors_ = nullptr;
};

}  // namespace

std::unique_ptr<ControlView> makeDataGridView(forms::Control& c, FormView& owner) {
    return std::make_unique<DataGridView>(c, owner);
}

}  // namespace qtui
