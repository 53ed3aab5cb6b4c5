// The services that code of both programs reaches through the state: the
// platform's in the window program, those set alone in the receipt program.
#include "core/app_state.h"

#include <gtest/gtest.h>

#include "platform/vb/clock.h"
#include "tests/support/test_platform.h"

namespace {

TEST(AppStateServices, ThePlatformsWhenThereIsOneElseThoseSetAloneElseNone) {
    forms::TestPlatform platform;
    forms::TestPlatform alone;
    platform.setNow({2001, 3, 15, 10, 0, 0});
    alone.setNow({2001, 4, 5, 9, 8, 7});

    core::AppState none;
    EXPECT_EQ(none.messages(), nullptr);
    EXPECT_EQ(&none.clock(), &vb::systemClock());

    core::AppState receipt;
    receipt.messageService = &alone;
    receipt.clockService = &alone;
    EXPECT_EQ(receipt.messages(), &alone);
    EXPECT_EQ(receipt.clock().now().month, 4);

    core::AppState windows;
    windows.platform = &platform;
    windows.messageService = &alone;
    windows.clockService = &alone;
    EXPECT_EQ(windows.messages(), &platform);
    EXPECT_EQ(windows.clock().now().month, 3);
}

}  // namespace
