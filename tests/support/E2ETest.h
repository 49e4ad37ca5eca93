// Fixture of the end-to-end tests: every test gets a virtual display of its own, so tests that
// inject input can run side by side, and starts the programs it drives on it.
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

    // Starts a program of the build, or the one at a path (ending one started before that still
    // runs), and waits until its window with this title shows; false, with the reason as a test
    // failure, when none does. The test then drives it through program_. workingFolder: where
    // the program runs instead of its own folder.
    bool start(const std::string& name, const std::string& title,
               const std::vector<std::string>& arguments = {},
               const std::string& workingFolder = "");
    // Starts a program without waiting for a window, for one that ends by itself.
    ProgramRun& launch(const std::string& name, const std::vector<std::string>& arguments = {},
                       const std::string& workingFolder = "");

    VirtualDisplay display_;
    // The program started last. Those started before keep their folders until the test ends.
    ProgramRun* program_ = nullptr;

private:
    std::vector<std::unique_ptr<ProgramRun>> programs_;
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

// Opens the left button's popup menu at (x, y) of the window and clicks an entry, or opens the
// sub-menu of an entry (the menu being menuWidth pixels wide) and clicks an entry of that. Each
// step waits until the menus show as the step before leaves them: freeglut opens a menu where
// the pointer is when it handles the click, and a click reaches whatever window is under the
// pointer when the server takes it. Returns once the menu has gone, so the choice is made.
void chooseMenuEntry(ProgramRun& program, int x, int y, int entry);
void chooseSubMenuEntry(ProgramRun& program, int x, int y, int entry, int menuWidth, int subEntry);
// Opens the left button's popup menu at (x, y), waiting until it shows.
void openMenu(ProgramRun& program, int x, int y);
