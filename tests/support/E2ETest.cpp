#include "tests/support/E2ETest.h"

namespace {

// A program of the build may take a while to show its window under the sanitizers on a busy
// machine; the wait ends as soon as it shows.
constexpr double windowSeconds = 30;

// Within a menu, right of the point where it opened.
constexpr int intoMenu = 30;

int entryMiddle(int y, int entry) {
    return y + glutMenuEntryHeight * entry + glutMenuEntryHeight / 2;
}

} // namespace

ProgramRun& E2ETest::launch(const std::string& name, const std::vector<std::string>& arguments,
                            const std::string& workingFolder) {
    if (program_)
        program_->stop();
    programs_.push_back(std::make_unique<ProgramRun>(display_, name, arguments, workingFolder));
    program_ = programs_.back().get();
    return *program_;
}

bool E2ETest::start(const std::string& name, const std::string& title,
                    const std::vector<std::string>& arguments, const std::string& workingFolder) {
    ProgramRun& program = launch(name, arguments, workingFolder);
    if (program.waitForWindow(title, windowSeconds) != 0)
        return true;
    ADD_FAILURE() << name << " showed no window \"" << title << "\"; it printed:\n"
                  << program.output() << program.errors();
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

void openMenu(ProgramRun& program, int x, int y) {
    program.click(1, x, y);
    EXPECT_TRUE(program.waitForMenus(1)) << "no menu opened at " << x << ", " << y;
}

void chooseMenuEntry(ProgramRun& program, int x, int y, int entry) {
    openMenu(program, x, y);
    program.click(1, x + intoMenu, entryMiddle(y, entry));
    EXPECT_TRUE(program.waitForMenus(0)) << "the menu stayed after entry " << entry;
}

void chooseSubMenuEntry(ProgramRun& program, int x, int y, int entry, int menuWidth, int subEntry) {
    openMenu(program, x, y);
    program.moveTo(x + intoMenu, entryMiddle(y, entry));
    EXPECT_TRUE(program.waitForMenus(2)) << "no sub-menu opened at entry " << entry;
    // Into the sub-menu level with its entry first, so the pointer never crosses another entry.
    const int subMenuX = x + menuWidth + intoMenu;
    program.moveTo(subMenuX, entryMiddle(y, entry));
    program.click(1, subMenuX, entryMiddle(y, entry + subEntry));
    EXPECT_TRUE(program.waitForMenus(0)) << "the menus stayed after entry " << subEntry;
}
