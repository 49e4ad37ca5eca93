// Fixture of the end-to-end tests: every test gets a virtual display of its own, so tests that
// inject input can run side by side.
#pragma once

#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

class E2ETest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(display.ready()) << "Xvfb did not start"; }

    VirtualDisplay display;
};

// Height in pixels of one entry of a freeglut popup menu, drawn in its default font (measured:
// a menu of n entries is 25 n + 4 pixels high). Entry k lies 25 k to 25 (k + 1) below the point
// where the menu opened, after a border of 2; a sub-menu opens level with its entry.
constexpr int glutMenuEntryHeight = 25;
