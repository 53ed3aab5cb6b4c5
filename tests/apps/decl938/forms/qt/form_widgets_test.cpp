#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QVariant>

#include "core/app_state.h"
#include "platform/db/database.h"
#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "suite/demo_suite.h"
#include "suite/utilitarios.h"
#include "platform/forms/frame.h"
#include "platform/forms/tab_control.h"
#include "tests/apps/decl938/forms/every_form.h"
#include "tests/apps/decl938/forms/qt/loaded_forms.h"
#include "tests/apps/decl938/forms/qt/shown_texts.h"
#include "tests/support/qt_app_fixture.h"

namespace {

using formstest::FormCase;

std::string str(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
}

std::string str(const QSize& s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

// What a caption needs inside its widget, by kind of widget; empty when it
// fits. The widgets' own fonts and style are measured, as the user sees them.
std::string captionProblem(QWidget& w) {
    const QFontMetrics fm(w.font());
    if (auto* label = qobject_cast<QLabel*>(&w)) {
        if (label->text().isEmpty()) return {};
        // Wrapped at the label's width, every line within its height.
        const QRect room = label->contentsRect();
        const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                           static_cast<int>(label->alignment()) | Qt::TextWordWrap,
                                           label->text());
        if (need.width() > room.width() || need.height() > room.height())
            return "label \"" + label->text().toStdString() + "\" needs " + str(need.size()) +
                   " in " + str(room.size());
        return {};
    }
    if (auto* box = qobject_cast<QGroupBox*>(&w)) {
        if (box->title().isEmpty()) return {};
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect label =
            box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        if (label.right() >= box->width())
            return "frame title \"" + box->title().toStdString() + "\" ends at " +
                   std::to_string(label.right() + 1) + " of " + std::to_string(box->width());
        return {};
    }
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) {
        if (button->text().isEmpty()) return {};
        const QSize text = fm.size(Qt::TextShowMnemonic, button->text());
        QSize need;
        if (qobject_cast<QPushButton*>(button)) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            need = QSize(text.width() + margin + 2 * frame, text.height() + 2 * frame);
        } else {
            // Indicator, spacing and text, as the style lays out a check or option box.
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            const QStyle& s = *button->style();
            const int indicator = s.pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                                      : QStyle::PM_IndicatorWidth, nullptr, button);
            const int spacing = s.pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                    : QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
            need = QSize(indicator + spacing + text.width(), text.height());
        }
        if (need.width() > button->width() || need.height() > button->height())
            return "button \"" + button->text().toStdString() + "\" needs " + str(need) + " in " +
                   str(button->size());
        return {};
    }
    return {};
}

// Everything a user would see cut off in the form's window: a widget that
// leaves its parent's area, a caption larger than its widget, tab headers
// wider than their control.
std::vector<std::string> cutOff(qtui::Renderer& renderer, const forms::Form& form) {
    std::vector<std::string> out;
    for (const forms::Control* c : form.controls()) {
        QWidget* w = renderer.widgetOf(*c);
        if (!w || w->isHidden()) continue;
        const std::string name = c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "");
        QWidget* parent = w->parentWidget();
        if (!parent) {
            out.push_back(name + ": has no window");
            continue;
        }
        // A page scrolled inside a picture box may reach past its view's
        // right and lower edges, never past its left or upper ones.
        // Likewise the columns a scroll bar pages inside a borderless frame.
        const auto* region = c->container() && c->container()->kind() == forms::ControlKind::Frame
                                 ? static_cast<const forms::Frame*>(c->container())
                                 : nullptr;
        const bool scrolledPage = (c->kind() == forms::ControlKind::PictureBox && c->container() &&
                                   c->container()->kind() == forms::ControlKind::PictureBox) ||
                                  (c->kind() == forms::ControlKind::Frame && region &&
                                   region->borderStyle() == 0 && c->container()->container() &&
                                   c->container()->container()->kind() == forms::ControlKind::Frame);
        const bool inside = scrolledPage ? w->x() >= 0 && w->y() >= 0
                                         : parent->rect().contains(w->geometry());
        if (!inside)
            out.push_back(name + ": " + str(w->geometry()) + " outside " +
                          parent->objectName().toStdString() + " " + str(parent->rect()));
        if (std::string p = captionProblem(*w); !p.empty()) out.push_back(name + ": " + p);
        for (QTabBar* bar : w->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
            // Headers in rows publish their own rectangles; captions wrap on words.
            const QVariantList rows = bar->property("headerRects").toList();
            for (int i = 0; !rows.isEmpty() && i < rows.size(); ++i) {
                const QRect header = rows[i].toRect();
                if (header.isEmpty()) continue;
                const QRect room = header.adjusted(3, 1, -3, -1);
                const QRect text = bar->fontMetrics().boundingRect(
                    QRect(0, 0, room.width(), 10000), Qt::TextWordWrap | Qt::TextShowMnemonic,
                    bar->tabText(std::min(i, bar->count() - 1)));
                if (header.right() >= bar->width() || header.bottom() >= bar->height() ||
                    text.width() > room.width() || text.height() > room.height())
                    out.push_back(name + ": tab \"" + bar->tabText(i).toStdString() + "\" " +
                                  str(header) + " in " + str(bar->size()));
            }
            for (int i = 0; rows.isEmpty() && i < bar->count(); ++i) {
                if (!bar->isTabVisible(i)) continue;
                const QRect header = bar->tabRect(i);
                const QSize text = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i));
                if (header.right() >= bar->width() || text.width() > header.width())
                    out.push_back(name + ": tab \"" + bar->tabText(i).toStdString() + "\" " +
                                  str(header) + " in " + std::to_string(bar->width()));
            }
        }
    }
    return out;
}

class FormWidgets : public test_support::QtAppFixture, public testing::WithParamInterface<FormCase> {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Captions are measured in the fonts the program asks for (scripts/setup installs them).
        ASSERT_TRUE(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
    }
};

// The design as the renderer shows it, before any code of the form runs.
TEST_P(FormWidgets, ShowEveryControlAndCaptionWhole) {
    const auto form = GetParam().make(platform, state());
    qtui::FormView& view = platform.renderer().show(*form);
    QApplication::processEvents();
    std::string all;
    for (const auto& line : cutOff(platform.renderer(), *form)) all += line + "\n";
    EXPECT_EQ(all, "") << "client " << str(view.client()->size());
    platform.renderer().dismiss(*form);
}

// Every page of every tab control in turn, with the pages holding it
// chosen first (the view makes a page's widgets when it is first shown):
// the faults of texts cut, each reported once.
std::string textsCutOnEveryPage(qtui::Renderer& renderer, forms::Form& form) {
    std::set<std::string> seen;
    std::string all;
    const auto check = [&](const std::string& where) {
        QApplication::processEvents();
        for (const auto& line : formstest::textsCut(renderer, form))
            if (seen.insert(line).second) all += where + line + "\n";
    };
    check("");
    for (forms::Control* c : form.controls()) {
        if (c->kind() != forms::ControlKind::TabControl) continue;
        auto& tabs = static_cast<forms::TabControl&>(*c);
        for (int i = 0; i < tabs.tabs(); ++i) {
            for (forms::Control* inner = c; inner->container(); inner = inner->container())
                if (inner->container()->kind() == forms::ControlKind::TabControl)
                    static_cast<forms::TabControl*>(inner->container())->setTab(inner->containerTab());
            tabs.setTab(i);
            check(c->name() + " tab " + std::to_string(i) + ": ");
        }
    }
    return all;
}

// Every text whole and clear of borders and of other texts, as drawn in
// the real fonts: captions, choices, list fields, edit fields at their
// longest value, on every page.
TEST_P(FormWidgets, ShowEveryTextWholeOnEveryPage) {
    const auto form = GetParam().make(platform, state());
    platform.renderer().show(*form);
    const std::string cut = textsCutOnEveryPage(platform.renderer(), *form);
    EXPECT_TRUE(cut.empty()) << cut;
    platform.renderer().dismiss(*form);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormWidgets, testing::ValuesIn(formstest::kForms),
                         [](const auto& info) { return std::string(info.param.name); });

using formstest::LoadedCase;

class LoadedFormWidgets : public formstest::LoadedFormFixture,
                          public testing::WithParamInterface<LoadedCase> {
protected:
    void SetUp() override {
        LoadedFormFixture::SetUp();
        openDemoSuite(GetParam().menuOption);
    }
};

// Load may resize the window and change captions: the result is checked.
TEST_P(LoadedFormWidgets, ShowEveryControlAndCaptionWholeAfterLoad) {
    const auto form = GetParam().make(platform);
    form->show();
    ASSERT_TRUE(form->isLoaded()) << (platform.messages.empty() ? "" : platform.messages.front());
    if (GetParam().then) GetParam().then(*form);
    QApplication::processEvents();
    std::string all;
    for (const auto& line : cutOff(platform.renderer(), *form)) all += line + "\n";
    EXPECT_EQ(all, "") << "client " << str(platform.renderer().viewOf(*form)->client()->size());
    const std::string cut = textsCutOnEveryPage(platform.renderer(), *form);
    EXPECT_TRUE(cut.empty()) << cut;
    form->unload();
}

INSTANTIATE_TEST_SUITE_P(ListDialogs, LoadedFormWidgets, testing::ValuesIn(formstest::kLoaded),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Declarations, LoadedFormWidgets, testing::ValuesIn(formstest::kDeclarations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
