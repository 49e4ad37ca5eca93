// The light model against the state a real OpenGL context holds: each setter sends its value at
// once, and get() reads them back.
#include "render/ZelLightModel.h"
#include "tests/support/LightingState.h"

#include <GL/gl.h>

namespace {

// Checks that each light model setter changes the OpenGL state directly, with no separate sending
// step. Building with false neither reads nor sends anything, so object and context may differ
// until get() runs. Building with true copies the context's values.
class ZelLightModelGLTest : public LightingGLTest {};

} // namespace

TEST_F(ZelLightModelGLTest, TheLightModelSendsEachValueAtOnce) {
    ZelLightModel model(false);
    EXPECT_EQ(model.ambient()[3], 0.0f);
    EXPECT_FALSE(model.localViewer());
    EXPECT_FALSE(model.twoSide());
    Quad ambient{};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient.data());
    EXPECT_EQ(ambient, (Quad{0.2f, 0.2f, 0.2f, 1.0f}));
    model.get();
    EXPECT_EQ(model.ambient()[0], 0.2f);
    EXPECT_EQ(model.ambient()[3], 1.0f);

    model.setAmbient(0.25f, 0.5f, 0.75f, 0.0f);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient.data());
    EXPECT_EQ(ambient, (Quad{0.25f, 0.5f, 0.75f, 0.0f}));

    // Starting at -1 means a query that writes nothing cannot pass for 0 or 1.
    GLint value = -1;
    model.setTwoSide(true);
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &value);
    EXPECT_EQ(value, 1);
    model.setLocalViewer(true);
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &value);
    EXPECT_EQ(value, 1);
    model.setTwoSide(false);
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &value);
    EXPECT_EQ(value, 0);

    // This second object sees what the first one left in the context: local viewer on, two-sided
    // off again.
    ZelLightModel fresh(true);
    EXPECT_TRUE(fresh.localViewer());
    EXPECT_FALSE(fresh.twoSide());
    EXPECT_EQ(fresh.ambient()[2], 0.75f);
}
