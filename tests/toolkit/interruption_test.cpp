#include "toolkit/interruption.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <thread>

namespace sortiemill {
namespace {

// A caller's stop request reaches the safe points of the work on the thread of its scope, and
// only there.
TEST(StopScope, AStopRequestStopsTheWorkOfItsThreadAtTheNextSafePoint) {
    std::stop_source stop;
    EXPECT_NO_THROW(stop_if_interrupted());
    {
        const StopScope scope(stop.get_token());
        EXPECT_NO_THROW(stop_if_interrupted());
        stop.request_stop();
        // Another thread's work goes on.
        std::thread([] { EXPECT_NO_THROW(stop_if_interrupted()); }).join();
        EXPECT_THROW(stop_if_interrupted(), RunCancelled);
        try {
            stop_if_interrupted();
        } catch (const GenerationError& error) {
            EXPECT_STREQ(error.what(),
                         "cancelled; the run's temporary files were removed and no mission file was changed");
        }
    }
    EXPECT_NO_THROW(stop_if_interrupted());  // the scope is gone
}

}  // namespace
}  // namespace sortiemill
