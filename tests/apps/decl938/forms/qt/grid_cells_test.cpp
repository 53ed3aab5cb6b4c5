// Every grid of every window, filled with the longest value each column can
// hold, measured in the real widgets and fonts: each header caption shows
// on one line and each such value shows whole.
#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QFontDatabase>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/apps/decl938/forms/every_form.h"
#include "tests/support/qt_app_fixture.h"

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// The longest value each bounded column holds, as the database keeps it
// (formats apply on top). Free texts (names, addresses) and amounts have no
// bound a column could hold and are left out.
const std::map<std::string, std::string> kLongest = {
    {"doc_id_d", "20999999999"},  // a RUC: eleven digits
    {"tip_doc_d", "6"},
    {"periodo", "2000"},
    {"formulario", "0938"},
    {"norden", "9999999999"},     // an order number: ten digits
    {"fec_env", "2000-12-28"},    // shown dd/mm/yyyy
    {"control", "9999999"},       // a control number: seven digits
    {"correl", "99"},
    {"anho", "2000"},
    {"cod_pais", "9589"},
    {"estado", "0"},              // shown as its picture
};

// The fields the lists read when a grid names no columns of its own.
const std::map<std::string, std::vector<std::string>> kQueryFields = {
    {"grdPerdidaTributaria", {"Tip_doc_d", "Doc_id_d", "Periodo", "Formulario", "Anho", "Importe"}},
    {"grdGastos", {"Beneficiario", "cod_pais", "direccion", "tipo_doc", "nro_doc", "No_retencion",
                   "retencion", "mto_retenido", "PAIS"}},
};

// One row of the longest values under the given fields.
class LongestRow : public forms::RowSource {
public:
    explicit LongestRow(std::vector<std::string> fields) { rows_.columns = std::move(fields); }
    forms::RowSet fetch(const std::string&, const std::vector<db::Value>&) override {
        std::vector<std::string> row;
        for (const std::string& f : rows_.columns) {
            auto it = kLongest.find(lower(f));
            row.push_back(it == kLongest.end() ? "" : it->second);
        }
        forms::RowSet out = rows_;
        out.rows = {row};
        return out;
    }

private:
    forms::RowSet rows_;
};

std::vector<std::string> fieldsOf(const forms::DataGrid& grid) {
    if (auto it = kQueryFields.find(grid.name()); it != kQueryFields.end()) return it->second;
    std::vector<std::string> fields;
    for (const forms::GridColumn& c : grid.columns()) fields.push_back(c.dataField);
    return fields;
}

// What each shown column of `table` cannot show whole.
std::vector<std::string> cut(const QTableView& table, int lines) {
    std::vector<std::string> out;
    const QAbstractItemModel& model = *table.model();
    const QHeaderView& head = *table.horizontalHeader();
    for (int k = 0; k < model.columnCount(); ++k) {
        const QString caption = model.headerData(k, Qt::Horizontal, Qt::DisplayRole).toString();
        const std::string name = "\"" + caption.toStdString() + "\"";
        // One line where the caption fits; heads of several lines wrap
        // their captions on words within the section.
        const int margin = head.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &head);
        const QRect room(0, 0, head.sectionSize(k) - 2 * margin, head.height() - 2 * margin);
        if (lines == 1) {
            QStyleOptionHeader h;
            h.initFrom(&head);
            h.text = caption;
            h.fontMetrics = head.fontMetrics();
            const QSize need = head.style()->sizeFromContents(QStyle::CT_HeaderSection, &h, QSize(), &head);
            if (head.sectionSizeHint(k) > head.sectionSize(k))
                out.push_back(name + " head needs " + std::to_string(head.sectionSizeHint(k)) + " px, has " +
                              std::to_string(head.sectionSize(k)));
            if (need.height() > head.height())
                out.push_back(name + " head needs " + std::to_string(need.height()) + " px high, has " +
                              std::to_string(head.height()));
        } else {
            const QRect text = head.fontMetrics().boundingRect(
                QRect(0, 0, room.width(), 10000), Qt::AlignCenter | Qt::TextWordWrap, caption);
            if (text.width() > room.width() || text.height() > room.height())
                out.push_back(name + " head needs " + std::to_string(text.width()) + "x" +
                              std::to_string(text.height()) + " px, has " + std::to_string(room.width()) + "x" +
                              std::to_string(room.height()));
        }
        for (int r = 0; r < model.rowCount(); ++r) {
            const QModelIndex cell = model.index(r, k);
            const QString text = model.data(cell, Qt::DisplayRole).toString();
            if (text.isEmpty() && model.data(cell, Qt::DecorationRole).isNull()) continue;
            QStyleOptionViewItem o;
            o.initFrom(&table);
            o.widget = &table;
            o.font = table.font();
            o.fontMetrics = QFontMetrics(o.font);
            const int icon = table.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &table);
            o.decorationSize = QSize(icon, icon);
            const int width = table.itemDelegateForIndex(cell)->sizeHint(o, cell).width();
            // A cell gives up one pixel to the grid line.
            const int room = table.columnWidth(k) - (table.showGrid() ? 1 : 0);
            if (width > room)
                out.push_back(name + " \"" + text.toStdString() + "\" needs " + std::to_string(width) +
                              " px, has " + std::to_string(room));
        }
    }
    return out;
}

class GridCells : public test_support::QtAppFixture,
                  public testing::WithParamInterface<formstest::FormCase> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
    }
};

TEST_P(GridCells, EveryColumnShowsItsCaptionAndLongestValueWhole) {
    const auto form = GetParam().make(platform, state());
    platform.renderer().show(*form);
    std::vector<std::unique_ptr<LongestRow>> sources;
    std::string all;
    for (forms::Control* c : form->controls()) {
        if (c->kind() != forms::ControlKind::DataGrid) continue;
        auto& grid = static_cast<forms::DataGrid&>(*c);
        forms::DataControl* data = grid.dataSource();
        ASSERT_NE(data, nullptr) << grid.name();
        // Only the layout is measured: the form's handlers, which want the
        // program's state, stay out.
        grid.RowColChange = nullptr;
        data->Reposition = nullptr;
        sources.push_back(std::make_unique<LongestRow>(fieldsOf(grid)));
        data->setRowSource(sources.back().get());
        data->setRecordSource("longest values");
        data->refresh();
        QApplication::processEvents();
        auto* table = qobject_cast<QTableView*>(platform.renderer().widgetOf(grid));
        ASSERT_NE(table, nullptr) << grid.name();
        EXPECT_EQ(table->model()->rowCount(), 1) << grid.name();
        for (const std::string& line : cut(*table, grid.headLines())) all += grid.name() + ": " + line + "\n";
    }
    EXPECT_EQ(all, "");
    platform.renderer().dismiss(*form);
    for (forms::Control* c : form->controls())
        if (c->kind() == forms::ControlKind::DataControl) static_cast<forms::DataControl*>(c)->close();
}

INSTANTIATE_TEST_SUITE_P(EveryForm, GridCells, testing::ValuesIn(formstest::kForms),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
