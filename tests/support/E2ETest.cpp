/*
 * Starts a program for a test and checks how its window looks and how it ends.
 */
#include "tests/support/E2ETest.h"

bool E2ETest::start(const std::string& name, const std::string& title,
                    const std::vector<std::string>& arguments) {
    // Ends the previous program before the next one starts; the assignment alone would start the
    // new one first.
    program_.reset();
    program_ = std::make_unique<ProgramRun>(display_, name, arguments);
    if (program_->waitForWindow(title) != 0)
        return true;
    ADD_FAILURE() << name << " showed no window \"" << title << "\"; it printed:\n"
                  << program_->output() << program_->errors();
    return false;
}

void expectClosesOn(ProgramRun& program, const std::string& keys) {
    program.key(keys);
    // A program that does not end in time gives -1 and fails here too.
    EXPECT_EQ(program.waitExit(), 1) << "after " << keys;
    EXPECT_EQ(program.unexpectedErrors(), "");
}

void expectWindowSize(ProgramRun& program, int width, int height) {
    const WindowGeometry geometry = program.windowGeometry();
    EXPECT_EQ(geometry.width, width);
    EXPECT_EQ(geometry.height, height);
}
