// A form closed by an event that DoEvents lets through from inside one of
// its own handlers: the handler and the view that called it are still
// running, so the form's window and widgets stay until the handler is
// over, and go once it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/qt/form_view.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "tests/platform/qt/sample_form.h"
#include "tests/support/qt_test_app.h"

namespace {

using qttest::SampleForm;

class ClosedInDoEventsTest : public ::testing::Test {
protected:
    void SetUp() override { qttest::app(); }
    qtui::QtPlatform platform;
};

// The key's handler lets events through three times, as a handler that
// waits for the screen does; the first lets through the form's unloading.
// The form's view, the box's widget the key is still being delivered to and
// the form's window are alive after each DoEvents; once the key is over
// they are gone.
TEST_F(ClosedInDoEventsTest, AFormUnloadedInsideAHandlersDoEventsKeepsItsWidgetsUntilTheHandlerIsOver) {
    SampleForm f(platform);
    f.show();
    QPointer<QWidget> box = platform.renderer().widgetOf(f.TxtValor);
    QPointer<QWidget> window = platform.renderer().windowOf(f);
    QPointer<qtui::FormView> view = platform.renderer().viewOf(f);
    ASSERT_NE(box, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(window, nullptr);
    std::vector<std::string> seen;
    const auto look = [&](const std::string& when) {
        seen.push_back(when + (f.isLoaded() ? " loaded" : " unloaded") + (view ? " view" : " no view") +
                       (box ? " box" : " no box") + (window ? " window" : " no window"));
    };
    f.TxtValor.KeyPress = [&](int& key) {
        // The unloading waits in the queue for the events let through.
        QTimer::singleShot(0, [&] { f.unload(); });
        for (const char* pass : {"first", "second", "third"}) {
            platform.doEvents();
            look(std::string(pass) + " DoEvents:");
        }
        key = 0;
    };
    QTest::keyClick(box.data(), Qt::Key_1);
    look("key over:");
    // A window deleted with its view goes in the pass after the view's.
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    look("events after it:");
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "first DoEvents: unloaded view box window",
                        "second DoEvents: unloaded view box window",
                        "third DoEvents: unloaded view box window",
                        "key over: unloaded view box window",
                        "events after it: unloaded no view no box no window",
                    }));
}

}  // namespace
