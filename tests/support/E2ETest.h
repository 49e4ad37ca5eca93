// Fixture of the end-to-end tests: every test gets a virtual display of its own, so tests that
// inject input can run side by side, and starts the program it drives on it.
#pragma once

#include "tests/support/ProgramRun.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class E2ETest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(display_.ready()) << "Xvfb did not start"; }

    // Starts a program of the build (ending one started before) and waits until its window with
    // this title shows; false, with the reason as a test failure, when none does. The test then
    // drives it through program.
    bool start(const std::string& name, const std::string& title,
               const std::vector<std::string>& arguments = {});

    VirtualDisplay display_;
    std::unique_ptr<ProgramRun> program_;
};

// Presses keys and expects the program to end as its own close ends it (status 1, once its last
// window has gone) with nothing unexpected on the error stream.
void expectClosesOn(ProgramRun& program, const std::string& keys);

// Expects the window found last to have this size on the screen.
void expectWindowSize(ProgramRun& program, int width, int height);

// Height in pixels of one entry of a freeglut popup menu, drawn in its default font (measured:
// a menu of n entries is 25 n + 4 pixels high). Entry k lies 25 k to 25 (k + 1) below the point
// where the menu opened, after a border of 2; a sub-menu opens level with its entry.
constexpr int glutMenuEntryHeight = 25;
