// The examiner window driven from outside: view keys, Home, rotation, zoom and
// pan by dragging, the right-button scheme with modifiers, idle and cursor
// while buttons are held. A probe program logs its view matrix after every
// change; the test checks the matrices.
#include "tests/support/E2ETest.h"
#include "tests/support/ImageFile.h"
#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Matrix = std::array<double, 16>; // element 4 * column + row
constexpr double pi = 3.141592653589793;
constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

std::vector<Matrix> matrices(const std::string& output, const std::string& kind) {
    std::vector<Matrix> found;
    for (const std::string& line : splitLines(output)) {
        if (line.rfind(kind + " ", 0) != 0)
            continue;
        std::istringstream in(line.substr(kind.size()));
        Matrix m{};
        for (double& element : m)
            in >> element;
        found.push_back(m);
    }
    return found;
}

// Column-vector product: (a * b) p = a (b p).
Matrix product(const Matrix& a, const Matrix& b) {
    Matrix c{};
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                c[4 * column + row] += a[4 * k + row] * b[4 * column + k];
    return c;
}

std::array<double, 3> transformPoint(const Matrix& m, const std::array<double, 3>& p) {
    std::array<double, 4> r{};
    for (int row = 0; row < 4; ++row)
        r[row] = m[row] * p[0] + m[4 + row] * p[1] + m[8 + row] * p[2] + m[12 + row];
    return {r[0] / r[3], r[1] / r[3], r[2] / r[3]};
}

// Turns the way glRotated does about a unit axis.
Matrix glRotation(double degrees, double x, double y, double z) {
    const double a = degrees * pi / 180.0, c = std::cos(a), s = std::sin(a), t = 1 - c;
    return {t * x * x + c,
            t * x * y + s * z,
            t * x * z - s * y,
            0,
            t * x * y - s * z,
            t * y * y + c,
            t * y * z + s * x,
            0,
            t * x * z + s * y,
            t * y * z - s * x,
            t * z * z + c,
            0,
            0,
            0,
            0,
            1};
}

Matrix scaling(double s) {
    return {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, 0, 0, 0, 1};
}

Matrix translation(double x, double y, double z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

void expectMatrix(const Matrix& actual, const Matrix& expected, double tolerance = 1e-9) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// View-volume coordinates of a pixel of the 400 x 400 probe window (box -1 to
// 1).
std::array<double, 3> eyeAt(int x, int y) {
    return {x / 200.0 - 1.0, 1.0 - y / 200.0, 0.0};
}

class GlutWindowExaminerE2ETest : public E2ETest {
protected:
    // Starts the probe in a scenario and waits until it has reported its first view.
    bool startProbe(const std::vector<std::string>& arguments = {}) {
        if (!start("examiner_probe", "examiner probe", arguments))
            return false;
        if (!program_->waitForOutput("view ")) {
            ADD_FAILURE() << "no view reported";
            return false;
        }
        return sync();
    }
    // Waits until the probe has handled everything sent so far.
    bool sync() {
        program_->key("0");
        const bool marked = program_->waitForOutput("mark " + std::to_string(++marks_) + "\n");
        EXPECT_TRUE(marked) << "mark " << marks_;
        return marked;
    }
    Matrix lastView() {
        const auto views = matrices(program_->output(), "view");
        return views.empty() ? Matrix{} : views.back();
    }
    Matrix lastInverse() {
        const auto inverses = matrices(program_->output(), "inverse");
        return inverses.empty() ? Matrix{} : inverses.back();
    }
    size_t viewCount() { return matrices(program_->output(), "view").size(); }
    // The rest of the probe's last output line that starts with prefix; empty when none does.
    std::string lastReport(const std::string& prefix) {
        std::string rest;
        for (const std::string& line : splitLines(program_->output()))
            if (line.rfind(prefix, 0) == 0)
                rest = line.substr(prefix.size());
        return rest;
    }
    // The idle calls the probe counts between two "5" keys, the second sent once the first has
    // been handled.
    std::string idlesBetweenTwoKeys() {
        const std::size_t before = program_->output().size();
        program_->key("5");
        EXPECT_TRUE(program_->waitForOutputAfter(before, "idles "));
        program_->key("5");
        sync();
        return lastReport("idles ");
    }
    void home() {
        program_->key("Home");
        sync();
        expectMatrix(lastView(), identity, 0.0);
    }
    void finish() { expectClosesOn(*program_, "Escape"); }

    int marks_ = 0;
};

} // namespace

TEST_F(GlutWindowExaminerE2ETest, ViewKeysStepTheViewAndHomeResetsIt) {
    ASSERT_TRUE(startProbe());
    expectMatrix(lastView(), identity, 0.0);
    const double sin10 = std::sin(10.0 * pi / 180.0);
    struct Case {
        const char* key;
        int element;
        double value;
    };
    const Case cases[] = {
        {"i", 0, 1.2},
        {"o", 10, 0.8333333333333334},
        {"m", 12, 0.1},
        {"n", 12, -0.1},
        {"g", 13, 0.1},
        {"b", 13, -0.1},
        {"f", 14, 0.1},
        {"v", 14, -0.1},
        // Rotations turn opposite to glRotated: "a" tips the Y axis away from the
        // viewer.
        {"a", 6, -sin10},
        {"z", 6, sin10},
        {"x", 8, -sin10},
        {"c", 8, sin10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const size_t before = viewCount();
        program_->key(c.key);
        sync();
        EXPECT_EQ(viewCount(), before + 1);
        EXPECT_NEAR(lastView()[c.element], c.value, 1e-12);
        home();
        expectMatrix(lastInverse(), identity, 0.0);
    }

    // Zoom in and out again; rotation keys turn about the screen axes of the
    // current view.
    program_->key("i");
    program_->key("o");
    sync();
    expectMatrix(lastView(), identity, 1e-12);
    program_->key("x");
    program_->key("a");
    sync();
    const Matrix expected = product(glRotation(-10, 1, 0, 0), glRotation(-10, 0, 1, 0));
    expectMatrix(lastView(), expected, 1e-12);
    expectMatrix(product(lastView(), lastInverse()), identity, 1e-12);
    home();

    // Pans act in eye coordinates (after the view), zooms in object coordinates
    // (before it).
    program_->key("x");
    program_->key("m");
    program_->key("i");
    sync();
    expectMatrix(lastView(),
                 product(product(translation(0.1, 0, 0), glRotation(-10, 0, 1, 0)), scaling(1.2)),
                 1e-12);
    home();

    // A switched-off action still reports the unchanged view.
    program_->key("1");
    const size_t before = viewCount();
    program_->key("i");
    sync();
    EXPECT_EQ(viewCount(), before + 1);
    expectMatrix(lastView(), identity, 0.0);

    // "q" closes without a last report.
    const size_t beforeQuit = viewCount();
    program_->key("q");
    EXPECT_EQ(program_->waitExit(), 1);
    EXPECT_EQ(viewCount(), beforeQuit);
    EXPECT_NE(program_->output().find("closed\ndeleted\n"), std::string::npos);
    EXPECT_EQ(program_->unexpectedErrors(), "");
}

TEST_F(GlutWindowExaminerE2ETest, LeftDragRotatesByTheDraggedFractionOfTheWidth) {
    ASSERT_TRUE(startProbe());
    program_->drag(1, 200, 200, 210, 200, 5);
    sync();
    // Axis (0, -10, 0) turned by 10 / 401 * 180 degrees: the front moves to the
    // right.
    const double angle = 10.0 / 401.0 * 180.0;
    expectMatrix(lastView(), glRotation(angle, 0, 1, 0));
    EXPECT_NE(program_->output().find("cursor 5\n"), std::string::npos);
    home();

    // With Alt: about the viewing direction, 720 degrees per window height.
    program_->keyDown("alt");
    program_->drag(1, 200, 200, 200, 210, 5);
    program_->keyUp("alt");
    sync();
    expectMatrix(lastView(), glRotation(10.0 / 401.0 * 720.0, 0, 0, 1));
    home();

    // From a turned view the drag still turns about the screen's axis: the
    // screen axis is mapped into object coordinates first.
    program_->key("a");
    sync();
    const Matrix tipped = lastView();
    program_->drag(1, 200, 200, 210, 200, 5);
    sync();
    expectMatrix(lastView(), product(glRotation(angle, 0, 1, 0), tipped));
    finish();
}

TEST_F(GlutWindowExaminerE2ETest, ZoomAndRotationActAboutTheRotationCenter) {
    ASSERT_TRUE(startProbe({"center"}));
    const std::array<double, 3> center{0.5, 0.25, 0.0};
    program_->drag(2, 100, 100, 100, 200, 10);
    sync();
    // 100 pixels down: a factor of e, the centre staying in place.
    const Matrix zoomed = lastView();
    EXPECT_NEAR(zoomed[0], std::exp(1.0), 1e-9);
    EXPECT_NEAR(zoomed[5], std::exp(1.0), 1e-9);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(transformPoint(zoomed, center)[i], center[i], 1e-9);

    program_->drag(1, 300, 300, 330, 260, 6);
    sync();
    const Matrix turned = lastView();
    EXPECT_GT(std::fabs(turned[8] - zoomed[8]), 0.01);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(transformPoint(turned, center)[i], center[i], 1e-9);
    finish();
}

TEST_F(GlutWindowExaminerE2ETest, RightDragKeepsThePointUnderThePointer) {
    ASSERT_TRUE(startProbe());
    for (const char* key : {"i", "x", "a"})
        program_->key(key);
    sync();
    const Matrix before = lastView();
    const Matrix inverse = lastInverse();
    program_->drag(3, 100, 300, 250, 150, 6);
    sync();
    EXPECT_NE(program_->output().find("cursor 9\n"), std::string::npos);
    // The scene point that was under the pointer at the press is under it at the
    // release.
    const auto grabbed = transformPoint(inverse, eyeAt(100, 300));
    const auto now = transformPoint(lastView(), grabbed);
    EXPECT_NEAR(now[0], eyeAt(250, 150)[0], 1e-9);
    EXPECT_NEAR(now[1], eyeAt(250, 150)[1], 1e-9);
    EXPECT_NEAR(now[2], 0.0, 1e-9);
    expectMatrix(lastView(), product(translation(0.75, 0.75, 0), before));
    home();

    // With Alt: through the depth range (far - near = 20) per window height,
    // towards the viewer when dragging down.
    program_->keyDown("alt");
    program_->drag(3, 200, 100, 200, 140, 4);
    program_->keyUp("alt");
    sync();
    expectMatrix(lastView(), translation(0, 0, 2));
    finish();
}

TEST_F(GlutWindowExaminerE2ETest, RightButtonSchemeTakesItsActionFromTheModifiers) {
    ASSERT_TRUE(startProbe({"scheme1"}));
    program_->keyDown("ctrl+shift");
    program_->drag(3, 200, 100, 200, 150, 5);
    program_->keyUp("ctrl+shift");
    sync();
    expectMatrix(lastView(), scaling(std::exp(0.5)));
    home();

    program_->keyDown("shift");
    program_->drag(3, 200, 200, 260, 200, 5);
    program_->keyUp("shift");
    sync();
    expectMatrix(lastView(), translation(0.3, 0, 0));
    home();

    program_->drag(3, 200, 200, 210, 200, 5);
    sync();
    expectMatrix(lastView(), glRotation(10.0 / 401.0 * 180.0, 0, 1, 0));
    home();

    const size_t before = viewCount();
    program_->drag(1, 200, 200, 260, 250, 5);
    program_->drag(2, 200, 200, 260, 250, 5);
    sync();
    EXPECT_EQ(viewCount(), before);
    finish();
}

TEST_F(GlutWindowExaminerE2ETest, IdlePausesWhileAButtonIsHeldAndTheCursorComesBack) {
    ASSERT_TRUE(startProbe());
    program_->key("4");
    program_->key("6");
    sync();
    const std::string cursorBefore = lastReport("cursor ");
    ASSERT_FALSE(cursorBefore.empty());

    program_->moveTo(200, 200);
    program_->buttonDown(1);
    sync();
    EXPECT_NE(program_->output().find("mouse 0 0 idle=0 cursor=" + cursorBefore + "\n"),
              std::string::npos);
    // With no idle callback left, the main loop waits for events instead of spinning.
    EXPECT_TRUE(waitUntil([&] { return program_->asleep(); }));
    EXPECT_EQ(idlesBetweenTwoKeys(), "0");

    // Left and right together zoom; right alone then pans.
    program_->buttonDown(3);
    program_->moveTo(200, 230);
    sync();
    expectMatrix(lastView(), scaling(std::exp(0.3)));
    program_->buttonUp(1);
    sync();
    EXPECT_NE(program_->output().find("mouse 0 1 idle=0 cursor=10\n"), std::string::npos);
    program_->moveTo(240, 230);
    sync();
    expectMatrix(lastView(), product(translation(0.2, 0, 0), scaling(std::exp(0.3))));
    program_->buttonUp(3);
    sync();
    EXPECT_NE(program_->output().find("mouse 2 1 idle=1 cursor=" + cursorBefore + "\n"),
              std::string::npos);

    // Idle runs again after the last release: the main loop calls it before it reads the next
    // events, so some pair of keys finds it counted.
    EXPECT_TRUE(waitUntil([&] { return idlesBetweenTwoKeys() != "0"; }));
    finish();
}

TEST_F(GlutWindowExaminerE2ETest, TheBaseWindowsFunctionKeysStillWork) {
    ASSERT_TRUE(startProbe());
    program_->key("i");
    program_->key("F9");
    ASSERT_TRUE(program_->waitForFile("00000000.png"));
    const ImageFile shot = readPng(program_->file("00000000.png"));
    ASSERT_EQ(shot.width, 400);
    ASSERT_EQ(shot.height, 400);
    // Tolerance 1 of 255: the probe clears to 0.1 grey.
    EXPECT_LE(colorDistance(shot.rgb(200, 200), Rgb{26, 26, 26}), 1);
    home();
    expectMatrix(lastInverse(), identity, 0.0);
    finish();
}

TEST_F(GlutWindowExaminerE2ETest, AReshapeTellsTheViewAndTheDragsFollowTheNewSize) {
    ASSERT_TRUE(startProbe());
    const size_t before = viewCount();
    runCommand({"xdotool", "windowsize", std::to_string(program_->window()), "600", "400"},
               display_.name());
    sync();
    EXPECT_GT(viewCount(), before);
    expectMatrix(lastView(), identity, 0.0);
    // The rotation angle now takes the new width: 10 / 601 * 180 degrees.
    program_->drag(1, 300, 200, 310, 200, 5);
    sync();
    expectMatrix(lastView(), glRotation(10.0 / 601.0 * 180.0, 0, 1, 0));
    finish();
}
