#pragma once

#include <string>

#include <gtest/gtest.h>

#include "toolkit/generation_error.h"
#include "toolkit/position.h"

namespace sortiemill::test {

// The message of the GenerationError that `action` throws; a test failure when it throws none.
template <typename Action>
std::string error_of(Action&& action) {
    try {
        action();
    } catch (const GenerationError& error) {
        return error.what();
    }
    ADD_FAILURE() << "no GenerationError thrown";
    return {};
}

// Each of the six values of the pose within `tolerance` of the expected one.
void expect_pose_near(const Position& actual, const Position& expected, double tolerance);

}  // namespace sortiemill::test
