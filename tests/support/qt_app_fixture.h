#pragma once
#include "platform/qt/qt_platform.h"
#include "tests/support/app_fixture.h"
#include "tests/support/qt_test_app.h"

namespace test_support {

// The Qt platform of an offscreen test: the test program's QApplication is
// made before the platform, which needs it (a base is built before the
// members that follow it).
class QtTestPlatform : private qttest::ApplicationFirst, public qtui::QtPlatform {
public:
    void beep() override {
        ++beeps;
        qtui::QtPlatform::beep();
    }
    // How many times input was refused with a beep.
    int beeps = 0;
};

// The app fixture over real widgets.
using QtAppFixture = AppFixture<QtTestPlatform>;

}  // namespace test_support
