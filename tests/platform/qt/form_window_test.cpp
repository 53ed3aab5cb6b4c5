#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QTest>
#include <QTimer>

#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/platform/qt/sample_form.h"
#include "tests/support/qt_background.h"
#include "tests/support/qt_test_app.h"

namespace {

using qttest::SampleForm;

class FormWindowTest : public ::testing::Test {
protected:
    void SetUp() override { qttest::app(); }
    qtui::QtPlatform platform;
};

TEST_F(FormWindowTest, ClicksOnTheBackgroundReachTheFormsEvents) {
    SampleForm f(platform);
    f.MouseDown = [&](int b, int, double, double) { f.log.push_back("MouseDown " + std::to_string(b)); };
    f.MouseUp = [&](int b, int, double, double) { f.log.push_back("MouseUp " + std::to_string(b)); };
    f.Click = [&] { f.log.push_back("Click"); };
    f.DblClick = [&] { f.log.push_back("DblClick"); };
    f.show();
    qtui::FormView* view = platform.renderer().viewOf(f);
    ASSERT_NE(view, nullptr);
    QWidget* client = view->client();
    const QPoint bare = qttest::bareBackground(*client);
    ASSERT_GE(bare.x(), 0);
    f.log.clear();

    QTest::mouseClick(client, Qt::LeftButton, {}, bare);
    EXPECT_EQ(f.log, (std::vector<std::string>{"MouseDown 1", "MouseUp 1", "Click"}));

    // The right button is no Click.
    f.log.clear();
    QTest::mouseClick(client, Qt::RightButton, {}, bare);
    EXPECT_EQ(f.log, (std::vector<std::string>{"MouseDown 2", "MouseUp 2"}));

    // A control's click stays the control's.
    f.log.clear();
    auto* label = qobject_cast<QLabel*>(platform.renderer().widgetOf(f.lblNombre));
    ASSERT_NE(label, nullptr);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.log, std::vector<std::string>{});

    // A double click: one Click, then DblClick, and its release no Click.
    f.log.clear();
    QTest::mouseClick(client, Qt::LeftButton, {}, bare);
    QTest::mouseDClick(client, Qt::LeftButton, {}, bare);
    QTest::mouseRelease(client, Qt::LeftButton, {}, bare);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "Click"), 1);
    EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "DblClick"), 1);
    EXPECT_EQ(f.log.back(), "MouseUp 1");
    f.unload();
}

// Activate of a modal form runs with its window on screen, so that a
// message it shows stands over it.
TEST_F(FormWindowTest, ModalFormIsOnScreenWhenActivateRuns) {
    SampleForm f(platform);
    bool shownAtActivate = false, modalAtActivate = false;
    int activations = 0;
    f.Activate = [&] {
        ++activations;
        QWidget* w = platform.renderer().windowOf(f);
        shownAtActivate = w && w->isVisible();
        modalAtActivate = w && w->isModal();
        QTimer::singleShot(0, [&] { f.unload(); });
    };
    f.showModal();
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(shownAtActivate);
    EXPECT_TRUE(modalAtActivate);
    EXPECT_FALSE(f.isLoaded());
}

// An Activate that closes its own form leaves no window up nor a loop waiting.
TEST_F(FormWindowTest, ActivateThatUnloadsItsModalFormEndsIt) {
    SampleForm f(platform);
    f.Activate = [&] { f.unload(); };
    f.showModal();
    EXPECT_FALSE(f.isLoaded());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && w->objectName() == "SampleForm");
}

}  // namespace
