#pragma once

#include <gtest/gtest.h>

#include "TestWorld.h"

// A tap as a test's check reads it: true when the button clicked, and when
// not, why ("Exit_Panel covers LoadScene3 at 960,575").
inline ::testing::AssertionResult tapped(const TestWorld::Tap& tap) {
    if (tap.clicked) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << tap.problem;
}
