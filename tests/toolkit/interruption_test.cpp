#include "toolkit/interruption.h"

#include <gtest/gtest.h>

#include <stop_token>
#include <string>
#include <thread>
#include <vector>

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

// Worker threads that reach safe points, with and without a scope, end without harming the
// process: nothing of the stop request may outlive its thread's storage (on Windows, a destructor
// run at thread exit once corrupted the heap, and the allocations after it crashed).
TEST(StopScope, ThreadsThatReachSafePointsEndCleanly) {
    std::stop_source stop;
    for (int round = 0; round < 200; ++round) {
        std::thread([&stop, round] {
            if (round % 2 == 0) {
                const StopScope scope(stop.get_token());
                stop_if_interrupted();
            } else {
                stop_if_interrupted();
            }
        }).join();
        std::vector<std::string> after(32, std::string(static_cast<std::size_t>(round + 40), 'x'));
        ASSERT_EQ(after.back().size(), static_cast<std::size_t>(round + 40));
    }
}

}  // namespace
}  // namespace sortiemill
