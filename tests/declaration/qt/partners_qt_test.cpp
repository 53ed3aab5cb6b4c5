// The partners' scroll bar pages the real frames of the detail columns.
#include <string>

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>

#include "declaration/frm938e.h"
#include "platform/qt/renderer.h"
#include "tests/declaration/qt/demo_qt_fixture.h"

namespace {

class PartnersQt : public declaration_qt::DemoSuiteQt {};

TEST_F(PartnersQt, TheScrollBarPagesTheFrames) {
    {
        // The view: its tab handlers check nothing before showing a tab.
        declaration::Frm938E f(platform, state());
        f.show();
        f.SSTab1.setTab(5);
        f.SSTab4.setTab(1);
        const qtui::Renderer& r = platform.renderer();
        const auto frame = [&](forms::Frame& m) { return r.widgetOf(m); };
        forms::Frame* frames[] = {&f.fraSoc01, &f.fraSoc02, &f.fraSoc03, &f.fraSoc04,
                                  &f.fraSoc05};
        // The user moves the bar; the frames follow page by page.
        auto* statusBar = qobject_cast<QScrollBar*>(r.widgetOf(f.HScrollSocios));
        ASSERT_NE(statusBar, nullptr);
        struct PageSpec {
            int value;
            int left[5];   // twips, -1 hidden
        };
        const PageSpec pages[] = {{2, {-1, 0, 1635, -1, -1}},
                                  {3, {-1, -1, 0, 3870, 4870}},
                                  {4, {-1, -1, -1, 0, 1000}},
                                  {1, {0, 3120, 4740, -1, -1}}};
        for (const PageSpec& p : pages) {
            // The arrows of the bar: one step on, or back to the first page.
            if (p.value == 1)
                for (int i = 0; i < 3; ++i) statusBar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            else
                statusBar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCoreApplication::processEvents();
            EXPECT_EQ(f.HScrollSocios.value(), p.value);
            for (int i = 0; i < 5; ++i) {
                SCOPED_TRACE("value " + std::to_string(p.value) + " frame " + std::to_string(i + 1));
                QWidget* w = frame(*frames[i]);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->isVisible(), p.left[i] >= 0);
                if (p.left[i] >= 0) {
                    EXPECT_EQ(w->x(), r.units().px(p.left[i]));
                }
            }
        }
        f.unload();
    }
}

}  // namespace
