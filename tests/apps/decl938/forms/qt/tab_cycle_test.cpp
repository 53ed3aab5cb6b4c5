// Every window of the program walked with Tab as a keyboard user walks it,
// on every page of its tab controls: each stop shows that it holds the
// focus (its widget looks different with the focus and without it), and
// no text anywhere is shortened with "…": lists, grid cells and fields
// clip their texts at the edge, as the classic controls do.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/forms/combo_box.h"
#include "platform/forms/data_control.h"
#include "platform/forms/data_grid.h"
#include "platform/forms/tab_control.h"
#include "platform/qt/form_view.h"
#include "platform/qt/renderer.h"
#include "tests/apps/decl938/forms/every_form.h"
#include "tests/support/qt_drawn_texts.h"
#include "tests/apps/decl938/forms/qt/loaded_forms.h"

namespace {

const QChar kEllipsis(0x2026);

std::string nameOf(const forms::Control& c) {
    return c.name() + (c.index() >= 0 ? "(" + std::to_string(c.index()) + ")" : "");
}

// Walks the Tab cycle of one window and looks at its texts, page by page;
// each fault is reported once, with the page where it was first seen.
class WindowCheck {
public:
    WindowCheck(qtui::Renderer& renderer, forms::Form& form) : renderer_(renderer), form_(form) {}

    // Every page of every tab control in turn, the pages holding it chosen
    // first; on each, the texts are checked and the Tab cycle is walked
    // from the tab control's headers. First the window as it opened.
    void everyPage() {
        // The window as it opened: the walk starts where the focus was.
        forms::Control* opened = form_.activeControl();
        page("", [this, opened] {
            if (opened) opened->setFocus();
        });
        for (forms::Control* c : form_.controls()) {
            if (c->kind() != forms::ControlKind::TabControl) continue;
            auto& tabs = static_cast<forms::TabControl&>(*c);
            for (int i = 0; i < tabs.tabs(); ++i) {
                if (!tabs.tabVisible(i) || gone()) continue;
                const auto choose = [c, &tabs, i] {
                    for (forms::Control* inner = c; inner->container(); inner = inner->container())
                        if (inner->container()->kind() == forms::ControlKind::TabControl)
                            static_cast<forms::TabControl*>(inner->container())
                                ->setTab(inner->containerTab());
                    tabs.setTab(i);
                };
                choose();
                QApplication::processEvents();
                if (!tabs.visible() || !tabs.enabled()) continue;
                page(c->name() + " tab " + std::to_string(i) + ": ", [&tabs, &choose] {
                    choose();
                    tabs.setFocus();
                });
            }
        }
    }

    std::string faults() const { return faults_; }

private:
    void page(const std::string& where, const std::function<void()>& again) {
        again();
        QApplication::processEvents();
        // A page's widgets are made when it is first shown.
        controls_.clear();
        for (forms::Control* c : form_.controls())
            if (QWidget* w = renderer_.widgetOf(*c)) controls_[w] = c;
        texts(where);
        walk(where, again);
    }

    void add(const std::string& where, const std::string& line) {
        if (seen_.insert(line).second) faults_ += where + line + "\n";
    }

    // The window went (a stop's handler closed it).
    bool gone() const { return renderer_.windowOf(form_) == nullptr; }

    // The control a widget belongs to, by name; or what the widget is.
    std::string describe(QWidget* w) const {
        for (QWidget* p = w; p; p = p->parentWidget())
            if (auto it = controls_.find(p); it != controls_.end()) return nameOf(*it->second);
        return std::string("a ") + w->metaObject()->className() + " \"" + w->objectName().toStdString() +
               "\" of no control";
    }

    // From the control with the focus, Tab after Tab, until a stop comes
    // round again: each stop grabbed with the focus and again once the
    // focus has left it. Then, from the same start, Shift+Tab after
    // Shift+Tab: the stops come round in exactly the opposite order.
    void walk(const std::string& where, const std::function<void()>& again) {
        const std::vector<std::string> forward = cycle(where, false);
        if (forward.empty() || gone()) return;
        again();
        QApplication::processEvents();
        if (gone()) return;
        std::vector<std::string> backward = cycle(where, true);
        if (backward.empty()) return;
        std::reverse(backward.begin(), backward.end());
        auto first = std::find(backward.begin(), backward.end(), forward.front());
        if (first != backward.end()) std::rotate(backward.begin(), first, backward.end());
        if (backward != forward)
            add(where, "Tab goes round " + joined(forward) + "; Shift+Tab, read backwards, " +
                           joined(backward));
    }

    static std::string joined(const std::vector<std::string>& names) {
        std::string out;
        for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
        return out;
    }

    // The stops that come round, in the order they come: the walk goes on
    // until the same round has come twice running, so that the stops passed
    // before it (a stop may turn the page) are left out.
    std::vector<std::string> cycle(const std::string& where, bool backwards) {
        QWidget* window = renderer_.windowOf(form_);
        // A window shown before its Load has no control focused yet: the
        // walk begins where Tab would. A window of no stops has none to walk.
        QWidget* w = QApplication::focusWidget();
        if (!w || w->window() != window) {
            form_.focusNext();
            QApplication::processEvents();
            w = QApplication::focusWidget();
        }
        if (!w || w->window() != window) return {};
        std::vector<QWidget*> visited;
        std::vector<std::string> names;
        for (int i = 0; i < 1200 && w; ++i) {
            const auto now = static_cast<std::ptrdiff_t>(visited.size());
            if (auto last = std::find(visited.rbegin(), visited.rend(), w); last != visited.rend()) {
                const std::ptrdiff_t before = now - 1 - (last - visited.rbegin());
                const std::ptrdiff_t round = now - before;
                if (before >= round && std::equal(visited.begin() + before - round,
                                                  visited.begin() + before,
                                                  visited.begin() + before))
                    return {names.begin() + before, names.end()};
            }
            visited.push_back(w);
            QPointer<QWidget> stop = w;
            const std::string name = describe(w);
            names.push_back(name);
            const QImage focused = w->grab().toImage();
            QTest::keyClick(w, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
            if (gone() || !stop) return {};
            QWidget* next = QApplication::focusWidget();
            if (next == stop) return {name};
            if (!backwards && stop->isVisible() && stop->grab().toImage() == focused)
                add(where, name + " looks the same with the focus and without it");
            if (!next || next->window() != window) return {};
            w = next;
        }
        return {};
    }

    // Texts drawn shortened: by each control that holds no others, by the
    // items of each list, by anything else in the window.
    void texts(const std::string& where) {
        using K = forms::ControlKind;
        QWidget* window = renderer_.windowOf(form_);
        std::set<QString> attributed;
        for (auto [w, c] : controls_) {
            if (!w->isVisibleTo(window) || c->kind() == K::Frame || c->kind() == K::TabControl ||
                c->kind() == K::PictureBox)
                continue;
            for (const QString& t : qttest::drawnTexts(*w))
                if (t.contains(kEllipsis)) {
                    add(where, nameOf(*c) + " draws \"" + t.toStdString() + "\"");
                    attributed.insert(t);
                }
            if (auto* combo = qobject_cast<QComboBox*>(w))
                for (const QString& t : qttest::drawnListItems(*combo))
                    if (t.contains(kEllipsis))
                        add(where, "the list of " + nameOf(*c) + " draws \"" + t.toStdString() + "\"");
        }
        for (const QString& t : qttest::drawnTexts(*window))
            if (t.contains(kEllipsis) && !attributed.count(t))
                add(where, "the window draws \"" + t.toStdString() + "\"");
    }

    qtui::Renderer& renderer_;
    forms::Form& form_;
    std::map<QWidget*, const forms::Control*> controls_;
    std::set<std::string> seen_;
    std::string faults_;
};

// A dialog that a stop opens would wait for a user: it is closed and
// reported.
class DialogGuard {
public:
    explicit DialogGuard(QWidget* window) {
        timer_.setInterval(200);
        QObject::connect(&timer_, &QTimer::timeout, [this, window] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog != window) {
                opened.push_back(dialog->windowTitle().toStdString());
                dialog->reject();
            }
        });
        timer_.start();
    }
    std::vector<std::string> opened;

private:
    QTimer timer_;
};

std::string check(qtui::Renderer& renderer, forms::Form& form) {
    QWidget* window = renderer.windowOf(form);
    if (!window) return "no window\n";
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return "not active\n";
    DialogGuard guard(window);
    WindowCheck check(renderer, form);
    check.everyPage();
    std::string all = check.faults();
    for (const std::string& d : guard.opened) all += "a Tab opened \"" + d + "\"\n";
    return all;
}

// One row in each grid: a text as long as a country's name, blank-padded
// as the database keeps it, under every column.
class PaddedRow : public forms::RowSource {
public:
    forms::RowSet fetch(const std::string&, const std::vector<db::Value>&) override {
        forms::RowSet out = rows;
        out.rows = {std::vector<std::string>(out.columns.size(), "ESTADOS UNIDOS DE AMERICA     ")};
        return out;
    }
    forms::RowSet rows;
};

class TabCycle : public formstest::LoadedFormFixture,
                 public testing::WithParamInterface<formstest::FormCase> {
protected:
    void SetUp() override {
        LoadedFormFixture::SetUp();
        // The handlers a Tab runs read the database.
        openDemoSuite(0);
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
        // A caret that does not blink is on show whenever a box has the focus.
        QApplication::setCursorFlashTime(0);
    }
};

// The windows as designed, before their Load: every grid holds a row and
// every list an item longer than its field, with a code pushed out of
// sight by blanks, as the program fills them.
TEST_P(TabCycle, EveryStopShowsTheFocusAndNoTextIsShortened) {
    const auto form = GetParam().make(platform, state());
    std::vector<std::unique_ptr<PaddedRow>> sources;
    for (forms::Control* c : form->controls()) {
        if (c->kind() == forms::ControlKind::ComboBox) {
            auto& combo = static_cast<forms::ComboBox&>(*c);
            if (combo.listCount() == 0) {
                combo.addItem(std::string(75, ' '));
                combo.addItem("PERSONA NATURAL DOMICILIADA" + std::string(40, ' ') + "01");
            }
        }
        if (c->kind() != forms::ControlKind::DataGrid) continue;
        auto& grid = static_cast<forms::DataGrid&>(*c);
        forms::DataControl* data = grid.dataSource();
        if (!data) continue;
        grid.RowColChange = nullptr;
        data->Reposition = nullptr;
        sources.push_back(std::make_unique<PaddedRow>());
        for (const forms::GridColumn& col : grid.columns()) sources.back()->rows.columns.push_back(col.dataField);
        // A grid that names no columns shows the query's.
        if (grid.columns().empty()) sources.back()->rows.columns = {"Beneficiario", "PAIS"};
        data->setRowSource(sources.back().get());
        data->setRecordSource("padded");
        data->refresh();
    }
    platform.renderer().show(*form);
    EXPECT_EQ(check(platform.renderer(), *form), "");
    platform.renderer().dismiss(*form);
    for (forms::Control* c : form->controls())
        if (c->kind() == forms::ControlKind::DataControl) static_cast<forms::DataControl*>(c)->close();
}

INSTANTIATE_TEST_SUITE_P(EveryForm, TabCycle, testing::ValuesIn(formstest::kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// The windows opened for real over the demo suite, their lists and grids
// filled by their Load.
const formstest::LoadedCase kOpened[] = {
    {"Frm938_Nueva", 0, formstest::newDeclaration},
    {"Frm938_YaExiste", 0, formstest::newDeclaration,
     [](forms::Form& f) { formstest::chooseTaxpayer(f, 1); }},
    {"frmNoDomic", 0,
     [](forms::Platform& p) -> std::unique_ptr<forms::Form> {
         return std::make_unique<annexes::FrmNoDomic>(p, core::app());
     }},
};

class OpenedTabCycle : public formstest::LoadedFormFixture,
                       public testing::WithParamInterface<formstest::LoadedCase> {
protected:
    void SetUp() override {
        LoadedFormFixture::SetUp();
        openDemoSuite(GetParam().menuOption);
        QApplication::setCursorFlashTime(0);
    }
};

TEST_P(OpenedTabCycle, EveryStopShowsTheFocusAndNoTextIsShortened) {
    const auto form = GetParam().make(platform);
    form->show();
    ASSERT_TRUE(form->isLoaded()) << (platform.messages.empty() ? "" : platform.messages.front());
    if (GetParam().then) GetParam().then(*form);
    EXPECT_EQ(check(platform.renderer(), *form), "");
    if (form->isLoaded()) form->unload();
}

INSTANTIATE_TEST_SUITE_P(ListDialogs, OpenedTabCycle, testing::ValuesIn(formstest::kLoaded),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Declarations, OpenedTabCycle, testing::ValuesIn(kOpened),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
