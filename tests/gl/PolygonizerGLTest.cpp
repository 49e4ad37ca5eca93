/*
 * Checks the surface polygonizer against a real OpenGL context by comparing two routes for the
 * same surface. One run records polygons through the output interface, the other lets the
 * polygonizer draw and reads the triangles back from OpenGL's feedback buffer. Recorded points are
 * mapped to window coordinates by hand, so that mapping and the projection set in the fixture must
 * change together. Further tests cover back-face culling, runs that draw nothing, and drawing
 * through a display list.
 */
#include "scene/Polygonizer.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Vertex = std::array<float, 3>;

// begin adds one entry to both vectors, so polygons[i] and normals[i] belong together. normal and
// vertex write to the last entry and therefore need a begin before them; a second normal in the
// same polygon replaces the first.
class RecordedPolygons : public SurfacePolygonOutput {
public:
    std::vector<std::vector<Vertex>> polygons;
    std::vector<Vertex> normals;

    void begin() override {
        polygons.emplace_back();
        normals.push_back({0, 0, 0});
    }
    void normal(float x, float y, float z) override { normals.back() = {x, y, z}; }
    void vertex(float x, float y, float z) override { polygons.back().push_back({x, y, z}); }
    void end() override {}
};

// Triangles OpenGL reports in feedback mode, as window coordinates.
std::vector<std::array<Vertex, 3>> feedbackTriangles(ZelSurfaceFunction f, int cells) {
    // A triangle takes 11 values: token, count and three times x, y, z. The 8072 triangles of the
    // 30-cell sphere need 88792 of these 1048576.
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    // The buffer has to be set before this switch. Going back to GL_RENDER returns the number of
    // values written, or a negative number on overflow, in which case the loop below does not run
    // and the result is empty.
    glRenderMode(GL_FEEDBACK);
    EXPECT_EQ(polygonizeSurface(f, -1, -1, -1, 1, 1, 1, cells, cells, cells), 1);
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer too small";
    std::vector<std::array<Vertex, 3>> triangles;
    for (GLint i = 0; i < used;) {
        const GLint token = static_cast<GLint>(buffer[i++]);
        // Other tokens have records of other lengths, so reading on would lose the position in the
        // buffer.
        if (token != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
        const GLint count = static_cast<GLint>(buffer[i++]);
        EXPECT_EQ(count, 3) << "this OpenGL is expected to report polygons as triangles";
        std::array<Vertex, 3> triangle{};
        // i moves on for each reported vertex, even one past the third that is not stored, so it
        // ends on the next token.
        for (GLint v = 0; v < count; ++v, i += 3)
            if (v < 3)
                triangle[v] = {buffer[i], buffer[i + 1], buffer[i + 2]};
        triangles.push_back(triangle);
    }
    return triangles;
}

// Window position of a point under the fixture's projection, the box from -2 to 2.
Vertex toWindow(const Vertex& p) {
    // Depth runs from 0 at z = 2 to 1 at z = -2: z = 1 gives 0.25 and z = 0 gives 0.5.
    return {(p[0] + 2) / 4 * GLTest::windowWidth, (p[1] + 2) / 4 * GLTest::windowHeight,
            (2 - p[2]) / 4};
}

bool isVertexOf(const Vertex& windowPoint, const std::vector<Vertex>& polygon) {
    for (const Vertex& p : polygon) {
        const Vertex w = toWindow(p);
        // x and y are in pixels but depth spans only 0 to 1, hence its tighter tolerance.
        if (std::fabs(w[0] - windowPoint[0]) < 1e-3f && std::fabs(w[1] - windowPoint[1]) < 1e-3f &&
            std::fabs(w[2] - windowPoint[2]) < 1e-5f)
            return true;
    }
    return false;
}

} // namespace

class PolygonizerGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        // glOrtho multiplies the current matrix, so toWindow matches only if the projection was
        // the identity before.
        glOrtho(-2, 2, -2, 2, -2, 2);
        glMatrixMode(GL_MODELVIEW);
    }
    void TearDown() override {
        glDisable(GL_CULL_FACE);
        GLTest::TearDown();
    }
};

TEST_F(PolygonizerGLTest, OpenGlReceivesTheSamePolygonsInTheSameOrder) {
    RecordedPolygons recorded;
    ASSERT_EQ(polygonizeSurface(implicitSphere, -1, -1, -1, 1, 1, 1, 30, 30, 30, recorded), 1);
    const auto triangles = feedbackTriangles(implicitSphere, 30);

    // Each polygon of n points reaches OpenGL as n - 2 triangles made of its own points.
    size_t next = 0;
    for (const auto& polygon : recorded.polygons) {
        // Adding 2 to t, rather than subtracting it from the unsigned size, lets polygons of fewer
        // than three points add no triangles.
        for (size_t t = 0; t + 2 < polygon.size(); ++t, ++next) {
            ASSERT_LT(next, triangles.size());
            for (const Vertex& v : triangles[next])
                EXPECT_TRUE(isVertexOf(v, polygon)) << "triangle " << next;
        }
    }
    EXPECT_EQ(next, triangles.size());
    EXPECT_EQ(triangles.size(), 8072u); // 1152 + 2 * 1920 + 3 * 792 + 4 * 176
}

TEST_F(PolygonizerGLTest, TheOutsideOfTheSurfaceIsItsFrontFace) {
    // Counted before culling is enabled, as the total that the front half is measured against.
    const size_t all = feedbackTriangles(implicitSphere, 12).size();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    const auto front = feedbackTriangles(implicitSphere, 12);
    // The viewer looks down -z: what survives back-face culling is the half of the sphere at
    // z > 0, nearer than the middle of the depth range.
    EXPECT_GT(front.size(), all * 2 / 5);
    EXPECT_LT(front.size(), all * 3 / 5);
    // A sum below 1.5 is a mean depth below 0.5, so a triangle may still have a corner slightly
    // behind z = 0.
    for (const auto& triangle : front)
        EXPECT_LT(triangle[0][2] + triangle[1][2] + triangle[2][2], 1.5f);
}

TEST_F(PolygonizerGLTest, EmptyAndDegenerateRunsGiveOpenGlNothingToDraw) {
    EXPECT_TRUE(feedbackTriangles(implicitSphere, 0).empty());
    // Klein's single-point polygons go to OpenGL, which draws nothing for them and reports no
    // error (checked by the fixture).
    RecordedPolygons klein;
    ASSERT_EQ(polygonizeSurface(implicitKlein, -1, -1, -1, 1, 1, 1, 30, 30, 30, klein), 1);
    size_t expected = 0;
    for (const auto& polygon : klein.polygons)
        if (polygon.size() >= 3)
            expected += polygon.size() - 2;
    EXPECT_EQ(feedbackTriangles(implicitKlein, 30).size(), expected);
}

TEST_F(PolygonizerGLTest, RecordedIntoADisplayListTheSphereCoversTheCentre) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    ASSERT_EQ(polygonizeSurface(implicitSphere, -1, -1, -1, 1, 1, 1, 30, 30, 30), 1);
    glEndList();
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glCallList(list); // nothing was drawn while recording
    const Rgb centre = readPixel(windowWidth / 2, windowHeight / 2);
    const Rgb corner = readPixel(5, 5);
    glDeleteLists(list, 1);
    EXPECT_EQ(centre.red, 255);
    EXPECT_EQ(corner.red, 0);
    // Radius sqrt(0.95) of the half-width 2: about 73 pixels from the centre.
    EXPECT_EQ(readPixel(windowWidth / 2 + 68, windowHeight / 2).green, 255);
    EXPECT_EQ(readPixel(windowWidth / 2 + 78, windowHeight / 2).green, 0);
}
