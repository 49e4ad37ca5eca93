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

class ExaminerE2ETest : public E2ETest {
protected:
    void start(const std::vector<std::string>& arguments = {}) {
        probe = std::make_unique<ProgramRun>(display, "examiner_probe", arguments);
        window = probe->waitForWindow("examiner probe");
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(probe->waitForOutput("view "));
        sync();
    }
    // Waits until the probe has handled everything sent so far.
    void sync() {
        probe->key("0");
        ASSERT_TRUE(probe->waitForOutput("mark " + std::to_string(++marks) + "\n"));
    }
    Matrix lastView() {
        const auto views = matrices(probe->output(), "view");
        return views.empty() ? Matrix{} : views.back();
    }
    Matrix lastInverse() {
        const auto inverses = matrices(probe->output(), "inverse");
        return inverses.empty() ? Matrix{} : inverses.back();
    }
    size_t viewCount() { return matrices(probe->output(), "view").size(); }
    void home() {
        probe->key("Home");
        sync();
        expectMatrix(lastView(), identity, 0.0);
    }
    void finish() {
        probe->key("Escape");
        EXPECT_EQ(probe->waitExit(), 1);
        EXPECT_EQ(probe->unexpectedErrors(), "");
    }

    std::unique_ptr<ProgramRun> probe;
    unsigned long window = 0;
    int marks = 0;
};

} // namespace

TEST_F(ExaminerE2ETest, ViewKeysStepTheViewAndHomeResetsIt) {
    start();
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
        probe->key(c.key);
        sync();
        EXPECT_EQ(viewCount(), before + 1);
        EXPECT_NEAR(lastView()[c.element], c.value, 1e-12);
        home();
        expectMatrix(lastInverse(), identity, 0.0);
    }

    // Zoom in and out again; rotation keys turn about the screen axes of the
    // current view.
    probe->key("i");
    probe->key("o");
    sync();
    expectMatrix(lastView(), identity, 1e-12);
    probe->key("x");
    probe->key("a");
    sync();
    const Matrix expected = product(glRotation(-10, 1, 0, 0), glRotation(-10, 0, 1, 0));
    expectMatrix(lastView(), expected, 1e-12);
    expectMatrix(product(lastView(), lastInverse()), identity, 1e-12);
    home();

    // Pans act in eye coordinates (after the view), zooms in object coordinates
    // (before it).
    probe->key("x");
    probe->key("m");
    probe->key("i");
    sync();
    expectMatrix(lastView(),
                 product(product(translation(0.1, 0, 0), glRotation(-10, 0, 1, 0)), scaling(1.2)),
                 1e-12);
    home();

    // A switched-off action still reports the unchanged view.
    probe->key("1");
    const size_t before = viewCount();
    probe->key("i");
    sync();
    EXPECT_EQ(viewCount(), before + 1);
    expectMatrix(lastView(), identity, 0.0);

    // "q" closes without a last report.
    const size_t beforeQuit = viewCount();
    probe->key("q");
    EXPECT_EQ(probe->waitExit(), 1);
    EXPECT_EQ(viewCount(), beforeQuit);
    EXPECT_NE(probe->output().find("closed\ndeleted\n"), std::string::npos);
    EXPECT_EQ(probe->unexpectedErrors(), "");
}

TEST_F(ExaminerE2ETest, LeftDragRotatesByTheDraggedFractionOfTheWidth) {
    start();
    probe->drag(1, 200, 200, 210, 200, 5);
    sync();
    // Axis (0, -10, 0) turned by 10 / 401 * 180 degrees: the front moves to the
    // right.
    const double angle = 10.0 / 401.0 * 180.0;
    expectMatrix(lastView(), glRotation(angle, 0, 1, 0));
    EXPECT_NE(probe->output().find("cursor 5\n"), std::string::npos);
    home();

    // With Alt: about the viewing direction, 720 degrees per window height.
    probe->keyDown("alt");
    probe->drag(1, 200, 200, 200, 210, 5);
    probe->keyUp("alt");
    sync();
    expectMatrix(lastView(), glRotation(10.0 / 401.0 * 720.0, 0, 0, 1));
    home();

    // From a turned view the drag still turns about the screen's axis: the
    // screen axis is mapped into object coordinates first.
    probe->key("a");
    sync();
    const Matrix tipped = lastView();
    probe->drag(1, 200, 200, 210, 200, 5);
    sync();
    expectMatrix(lastView(), product(glRotation(angle, 0, 1, 0), tipped));
    finish();
}

TEST_F(ExaminerE2ETest, ZoomAndRotationActAboutTheRotationCenter) {
    start({"center"});
    const std::array<double, 3> center{0.5, 0.25, 0.0};
    probe->drag(2, 100, 100, 100, 200, 10);
    sync();
    // 100 pixels down: a factor of e, the centre staying in place.
    const Matrix zoomed = lastView();
    EXPECT_NEAR(zoomed[0], std::exp(1.0), 1e-9);
    EXPECT_NEAR(zoomed[5], std::exp(1.0), 1e-9);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(transformPoint(zoomed, center)[i], center[i], 1e-9);

    probe->drag(1, 300, 300, 330, 260, 6);
    sync();
    const Matrix turned = lastView();
    EXPECT_GT(std::fabs(turned[8] - zoomed[8]), 0.01);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(transformPoint(turned, center)[i], center[i], 1e-9);
    finish();
}

TEST_F(ExaminerE2ETest, RightDragKeepsThePointUnderThePointer) {
    start();
    for (const char* key : {"i", "x", "a"})
        probe->key(key);
    sync();
    const Matrix before = lastView();
    const Matrix inverse = lastInverse();
    probe->drag(3, 100, 300, 250, 150, 6);
    sync();
    EXPECT_NE(probe->output().find("cursor 9\n"), std::string::npos);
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
    probe->keyDown("alt");
    probe->drag(3, 200, 100, 200, 140, 4);
    probe->keyUp("alt");
    sync();
    expectMatrix(lastView(), translation(0, 0, 2));
    finish();
}

TEST_F(ExaminerE2ETest, RightButtonSchemeTakesItsActionFromTheModifiers) {
    start({"scheme1"});
    probe->keyDown("ctrl+shift");
    probe->drag(3, 200, 100, 200, 150, 5);
    probe->keyUp("ctrl+shift");
    sync();
    expectMatrix(lastView(), scaling(std::exp(0.5)));
    home();

    probe->keyDown("shift");
    probe->drag(3, 200, 200, 260, 200, 5);
    probe->keyUp("shift");
    sync();
    expectMatrix(lastView(), translation(0.3, 0, 0));
    home();

    probe->drag(3, 200, 200, 210, 200, 5);
    sync();
    expectMatrix(lastView(), glRotation(10.0 / 401.0 * 180.0, 0, 1, 0));
    home();

    const size_t before = viewCount();
    probe->drag(1, 200, 200, 260, 250, 5);
    probe->drag(2, 200, 200, 260, 250, 5);
    sync();
    EXPECT_EQ(viewCount(), before);
    finish();
}

TEST_F(ExaminerE2ETest, IdlePausesWhileAButtonIsHeldAndTheCursorComesBack) {
    start();
    probe->key("4");
    probe->key("6");
    sync();
    const auto lines = splitLines(probe->output());
    std::string cursorBefore;
    for (const std::string& line : lines)
        if (line.rfind("cursor ", 0) == 0)
            cursorBefore = line.substr(7);
    ASSERT_FALSE(cursorBefore.empty());

    probe->moveTo(200, 200);
    probe->buttonDown(1);
    sync();
    EXPECT_NE(probe->output().find("mouse 0 0 idle=0 cursor=" + cursorBefore + "\n"),
              std::string::npos);
    probe->key("5");
    pause(300);
    probe->key("5");
    sync();
    EXPECT_NE(probe->output().find("idles 0\n"), std::string::npos);

    // Left and right together zoom; right alone then pans.
    probe->buttonDown(3);
    probe->moveTo(200, 230);
    sync();
    expectMatrix(lastView(), scaling(std::exp(0.3)));
    probe->buttonUp(1);
    sync();
    EXPECT_NE(probe->output().find("mouse 0 1 idle=0 cursor=10\n"), std::string::npos);
    probe->moveTo(240, 230);
    sync();
    expectMatrix(lastView(), product(translation(0.2, 0, 0), scaling(std::exp(0.3))));
    probe->buttonUp(3);
    sync();
    EXPECT_NE(probe->output().find("mouse 2 1 idle=1 cursor=" + cursorBefore + "\n"),
              std::string::npos);

    // Idle runs again after the last release.
    probe->key("5");
    pause(300);
    probe->key("5");
    sync();
    const auto after = splitLines(probe->output());
    std::string lastIdles;
    for (const std::string& line : after)
        if (line.rfind("idles ", 0) == 0)
            lastIdles = line;
    EXPECT_NE(lastIdles, "idles 0");
    finish();
}

TEST_F(ExaminerE2ETest, TheBaseWindowsFunctionKeysStillWork) {
    start();
    probe->key("i");
    probe->key("F9");
    ASSERT_TRUE(probe->waitForFile("00000000.png"));
    const ImageFile shot = readPng(probe->file("00000000.png"));
    ASSERT_EQ(shot.width, 400);
    ASSERT_EQ(shot.height, 400);
    // Tolerance 1 of 255: the probe clears to 0.1 grey.
    EXPECT_LE(colorDistance(shot.rgb(200, 200), Rgb{26, 26, 26}), 1);
    home();
    expectMatrix(lastInverse(), identity, 0.0);
    finish();
}

TEST_F(ExaminerE2ETest, AReshapeTellsTheViewAndTheDragsFollowTheNewSize) {
    start();
    const size_t before = viewCount();
    runCommand({"xdotool", "windowsize", std::to_string(window), "600", "400"}, display.name());
    sync();
    EXPECT_GT(viewCount(), before);
    expectMatrix(lastView(), identity, 0.0);
    // The rotation angle now takes the new width: 10 / 601 * 180 degrees.
    probe->drag(1, 300, 200, 310, 200, 5);
    sync();
    expectMatrix(lastView(), glRotation(10.0 / 601.0 * 180.0, 0, 1, 0));
    finish();
}
