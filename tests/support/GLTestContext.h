// Fixture for tests that need real OpenGL state: one GLUT window per test process on the
// suite's X display, current for the whole test, drawn into and read back from its back buffer.
#pragma once

#include "tests/support/ImageFile.h"

#include <gtest/gtest.h>

class GLTest : public ::testing::Test {
public:
    static constexpr int windowWidth = 300;
    static constexpr int windowHeight = 300;

protected:
    static void SetUpTestSuite();
    // Identity matrices, full-window viewport, black cleared buffers, GL errors drained.
    void SetUp() override;
    // Fails the test on any pending OpenGL error.
    void TearDown() override;

    // A pixel of the back buffer, y counted from the bottom as OpenGL does.
    static Rgb readPixel(int x, int y);
    // The whole back buffer as RGB, top row first like a picture file.
    static ImageFile readWindow();
};
