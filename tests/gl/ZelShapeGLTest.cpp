// The shape base, container, line and blend against a real OpenGL context: what they draw,
// the matrices and colours their members see, and the state they leave behind.
#include "scene/ZelBlend.h"
#include "scene/ZelLine.h"
#include "scene/ZelShape.h"
#include "scene/ZelShapes.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Normalised device coordinate of a pixel's centre in the 300-pixel test window.
double ndc(int pixel) {
    // Adding 0.5 aims at the pixel's centre: pixel 150 gives 150.5 / 150 - 1 = 0.0033. The width
    // serves for y as well, which relies on the window being square.
    return (pixel + 0.5) / (GLTest::windowWidth / 2.0) - 1.0;
}

std::array<double, 4> currentColor() {
    std::array<double, 4> c{};
    glGetDoublev(GL_CURRENT_COLOR, c.data());
    return c;
}

std::array<double, 16> modelView() {
    // OpenGL returns the matrix column by column, so elements 12, 13 and 14 hold the translation.
    std::array<double, 16> m{};
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

int modelViewDepth() {
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    return depth;
}

// Records, when drawn, the order of drawing, the model-view matrix and the current colour.
class ProbeShape : public ZelShape {
public:
    // The log is borrowed and must outlive any draw() call. It may be null if only applyColor() is
    // used.
    ProbeShape(std::vector<std::string>* log, const std::string& label) : ZelShape(true), log(log) {
        name() = label;
    }
    void draw() override {
        // The colour is applied before it is recorded, so an inheriting probe records whatever was
        // current when its turn came.
        applyColor();
        log->push_back(name());
        matrix = modelView();
        colour = currentColor();
    }
    std::vector<std::string>* log;
    std::array<double, 16> matrix{};
    std::array<double, 4> colour{};
};

// Tolerance: 2 of 255 per channel unless stated.
void expectPixel(Rgb pixel, int red, int green, int blue, const char* what = "",
                 int tolerance = 2) {
    EXPECT_NEAR(pixel.red, red, tolerance) << what;
    EXPECT_NEAR(pixel.green, green, tolerance) << what;
    EXPECT_NEAR(pixel.blue, blue, tolerance) << what;
}

class ShapesGLTest : public GLTest {
protected:
    // Returns the state these tests change to OpenGL's initial values, such as the point size 4
    // that the point line leaves set, before the base class finishes.
    void TearDown() override {
        glPointSize(1.0f);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        glColor4d(1, 1, 1, 1);
        GLTest::TearDown();
    }
};

} // namespace

TEST_F(ShapesGLTest, ApplyColorIssuesTheColourUnlessInherited) {
    ProbeShape shape(nullptr, "");
    shape.color() = ZelColor(0.25, 0.5, 0.75, 0.5);
    // Magenta differs from the shape's colour, so an unwanted colour call would show.
    glColor4d(1, 0, 1, 1);
    shape.inheritColor() = true;
    shape.applyColor();
    EXPECT_EQ(currentColor(), (std::array<double, 4>{1, 0, 1, 1}));
    shape.inheritColor() = false;
    shape.applyColor();
    const std::array<double, 4> c = currentColor();
    EXPECT_NEAR(c[0], 0.25, 1e-6);
    EXPECT_NEAR(c[1], 0.5, 1e-6);
    EXPECT_NEAR(c[2], 0.75, 1e-6);
    EXPECT_NEAR(c[3], 0.5, 1e-6);
}

TEST_F(ShapesGLTest, ContainerDrawsMembersInOrderInsideItsTransformationAndColour) {
    std::vector<std::string> log;
    ZelShapes shapes;
    shapes.transformation() = matrixTranslate(ZelVector(1, 2, 3));
    shapes.color() = ZelColor(0.0, 1.0, 0.0, 1.0);
    // The container's pointers keep the probes alive, so these raw pointers stay usable for the
    // checks below.
    ProbeShape* own = new ProbeShape(&log, "own");
    own->color() = ZelColor(1.0, 0.0, 0.0, 1.0);
    ProbeShape* inheriting = new ProbeShape(&log, "inheriting");
    inheriting->inheritColor() = true;
    // The inheriting probe must come first. After the red one it would record red, since the
    // colour is not reset between members.
    shapes.push_back(ReferenceCountPtr<ZelShape>(inheriting));
    // An empty pointer is a legal member and is skipped, so the log holds two names for three
    // entries.
    shapes.push_back(ReferenceCountPtr<ZelShape>());
    shapes.push_back(ReferenceCountPtr<ZelShape>(own));

    glTranslated(10, 0, 0);
    const int depth = modelViewDepth();
    shapes.draw();
    EXPECT_EQ(log, (std::vector<std::string>{"inheriting", "own"}));
    // The two translations add up: 10 + 1 = 11.
    EXPECT_EQ(inheriting->matrix[12], 11.0) << "the container's matrix after the current one";
    EXPECT_EQ(inheriting->matrix[13], 2.0);
    EXPECT_EQ(inheriting->matrix[14], 3.0);
    EXPECT_EQ(own->colour, (std::array<double, 4>{1, 0, 0, 1}));
    EXPECT_EQ(inheriting->colour, (std::array<double, 4>{0, 1, 0, 1}))
        << "an inheriting member takes the container's colour";
    EXPECT_EQ(modelViewDepth(), depth);
    EXPECT_EQ(modelView()[12], 10.0) << "the matrix is popped";
    EXPECT_EQ(currentColor(), (std::array<double, 4>{1, 0, 0, 1}))
        << "the last member's colour stays: nothing restores it";

    // Invisible: nothing drawn, nothing pushed, no colour issued.
    log.clear();
    shapes.visible() = false;
    glColor4d(0, 0, 1, 1);
    shapes.draw();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(currentColor(), (std::array<double, 4>{0, 0, 1, 1}));
    EXPECT_EQ(modelViewDepth(), depth);
}

TEST_F(ShapesGLTest, NestedContainerMovesALineOnScreen) {
    ZelShapes outer;
    ZelShapes* inner = new ZelShapes();
    ZelLine* line = new ZelLine();
    // A line that is not solid draws its points as separate dots, with the width as their size.
    line->solid() = false;
    line->width() = 3.0f;
    line->color() = ZelColor(1.0, 1.0, 0.0, 1.0);
    line->points().push_back(ZelVector(ndc(100), ndc(100), 0));
    outer.push_back(ReferenceCountPtr<ZelShape>(inner));
    inner->push_back(ReferenceCountPtr<ZelShape>(line));
    // The outer container shifts by 50 pixels in x (50 / 150 = 0.333) and the inner one by 100 in
    // y, so the point at (100, 100) lands on (150, 200) only if both matrices apply.
    outer.transformation() = matrixTranslate(ZelVector(ndc(150) - ndc(100), 0, 0));
    inner->transformation() = matrixTranslate(ZelVector(0, ndc(200) - ndc(100), 0));
    outer.draw();
    expectPixel(readPixel(150, 200), 255, 255, 0);
    expectPixel(readPixel(151, 201), 255, 255, 0);
    expectPixel(readPixel(100, 100), 0, 0, 0);
    expectPixel(readPixel(153, 200), 0, 0, 0, "a point of size 3 covers one pixel either side");
}

TEST_F(ShapesGLTest, SolidLineIsAnUnlitStripThatRestoresItsState) {
    ZelLine line;
    line.color() = ZelColor(0.0, 0.0, 1.0, 1.0);
    line.width() = 5.0f;
    line.points() = {{ndc(20), ndc(50), 0}, {ndc(280), ndc(50), 0}, {ndc(280), ndc(250), 0}};
    line.visible() = false; // a line draws whatever its visible flag says
    // Lighting, grey and width 2 all differ from what the line uses, so the checks after draw()
    // can tell restored state from leftovers.
    glEnable(GL_LIGHTING);
    glColor4d(0.5, 0.5, 0.5, 1);
    glLineWidth(2.0f);
    line.draw();

    expectPixel(readPixel(150, 50), 0, 0, 255, "drawn unlit in its own colour");
    // Width 5 centred on row 50 covers rows 48 to 52, so row 54 stays black.
    expectPixel(readPixel(150, 52), 0, 0, 255, "five pixels wide");
    expectPixel(readPixel(150, 54), 0, 0, 0);
    expectPixel(readPixel(280, 150), 0, 0, 255, "the strip goes on to the third point");
    // A closing segment from (280, 250) back to (20, 50) would pass exactly through its midpoint
    // (150, 150).
    expectPixel(readPixel(150, 150), 0, 0, 0, "a strip, not a closed loop");

    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(currentColor(), (std::array<double, 4>{0.5, 0.5, 0.5, 1}));
    GLfloat width = 0;
    glGetFloatv(GL_LINE_WIDTH, &width);
    EXPECT_EQ(width, 2.0f);
}

TEST_F(ShapesGLTest, PointLineLeavesItsPointSizeSet) {
    ZelLine line;
    line.solid() = false;
    line.width() = 4.0f;
    line.color() = ZelColor(1.0, 0.0, 0.0, 1.0);
    line.points() = {{ndc(60), ndc(60), 0}, {ndc(240), ndc(60), 0}};
    line.draw();
    expectPixel(readPixel(60, 60), 255, 0, 0);
    expectPixel(readPixel(240, 60), 255, 0, 0);
    expectPixel(readPixel(150, 60), 0, 0, 0, "points, no line between them");
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    // Unlike the strip's line width, the point size is not put back, so code that draws points
    // afterwards has to set its own.
    EXPECT_EQ(size, 4.0f);
}

TEST_F(ShapesGLTest, SinglePointStripDrawsNothing) {
    ZelLine line;
    line.color() = ZelColor(1.0, 1.0, 1.0, 1.0);
    line.width() = 9.0f;
    line.points() = {{ndc(150), ndc(150), 0}};
    line.draw();
    // A strip needs two vertices to make a segment. The scan of 11 pixels is wider than the 9 that
    // a dot of this width would cover.
    for (int dx = -5; dx <= 5; ++dx) {
        expectPixel(readPixel(150 + dx, 150), 0, 0, 0);
    }
}

TEST_F(ShapesGLTest, BlendDrawsBlendedAndRestoresTheBlendState) {
    // A white background, then a half-transparent red point over it.
    ZelLine background;
    background.solid() = false;
    // A 20-pixel dot reaches about 10 pixels each way, so pixel 145 lies on the white but outside
    // the 4-pixel spot.
    background.width() = 20.0f;
    background.color() = ZelColor(1.0, 1.0, 1.0, 1.0);
    background.points() = {{ndc(150), ndc(150), 0}};
    background.draw();

    // The result is source × alpha + background × (1 - alpha). With alpha 0.5, red gives 0.5 + 0.5
    // = 1 and green 0 + 0.5, hence 255, 128, 128.
    ZelBlend blend(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    ZelLine* spot = new ZelLine();
    spot->solid() = false;
    spot->width() = 4.0f;
    spot->color() = ZelColor(1.0, 0.0, 0.0, 0.5);
    spot->points() = {{ndc(150), ndc(150), 0}};
    blend.push_back(ReferenceCountPtr<ZelShape>(spot));

    // These factors are neither the blend group's own nor OpenGL's initial pair, so finding them
    // afterwards proves that the caller's values were restored.
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_DEPTH_TEST);
    // GL_ALWAYS passes every fragment, so the depth test can stay enabled for the later check
    // without affecting the picture.
    glDepthFunc(GL_ALWAYS);
    blend.draw();
    expectPixel(readPixel(150, 150), 255, 128, 128, "half red over white", 3);
    expectPixel(readPixel(145, 150), 255, 255, 255, "outside the spot");

    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << "other enables stay as they were";
    GLint source = 0;
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_ONE);
    EXPECT_EQ(destination, GL_ONE);

    // Blending that was on before stays on; an invisible blend group draws nothing.
    glEnable(GL_BLEND);
    blend.visible() = false;
    // Opaque green would replace the pink pixel if the hidden group drew anything.
    spot->color() = ZelColor(0.0, 1.0, 0.0, 1.0);
    blend.draw();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    expectPixel(readPixel(150, 150), 255, 128, 128, "half red over white", 3);
    // TearDown() in this fixture does not touch the depth settings, so the test resets them
    // itself.
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
}
