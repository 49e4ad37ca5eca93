// Lights against the state a real OpenGL context holds: what set() sends is read back with
// OpenGL's own queries, and get() is checked against them; and a face lit by a light and a
// material.
#include "render/ZelLight.h"
#include "render/ZelLightModel.h"
#include "render/ZelMaterial.h"
#include "tests/support/LightingState.h"

#include <GL/gl.h>

namespace {

// Checks light objects by filling fields, calling set() and comparing OpenGL's own answers with
// the values given. A light built with false starts from the class defaults, while one built with
// true loads the context's values at once. Fields are changed through references and reach the
// context only when set() runs. The last two tests bring in the matrix and the material, because
// the position is transformed as it is sent and a lit pixel depends on both objects.
class ZelLightGLTest : public LightingGLTest {};

} // namespace

TEST_F(ZelLightGLTest, ANewLightCarriesTheClassDefaultsForEveryLightNumber) {
    expectFloatColor(ZelLight::defaultAmbient, 0, 0, 0, 1);
    expectFloatColor(ZelLight::defaultDiffuse, 1, 1, 1, 1);
    expectFloatColor(ZelLight::defaultSpecular, 1, 1, 1, 1);

    // OpenGL gives light 1 black colours and a directional position; ours does
    // not.
    ZelLight light(GL_LIGHT1, false);
    light.set();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_AMBIENT), (Quad{0, 0, 0, 1}));
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_DIFFUSE), (Quad{1, 1, 1, 1}));
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_SPECULAR), (Quad{1, 1, 1, 1}));
    // The fourth component 1 makes the light positional, where OpenGL's own default has 0. The
    // point comes back unchanged as long as the model-view matrix is the identity.
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_POSITION), (Quad{0, 0, 1, 1}));
    // A spot direction has three components, so the fourth element of the Quad is not compared.
    const Quad direction = lightValue(GL_LIGHT1, GL_SPOT_DIRECTION);
    EXPECT_EQ(direction[0], 0.0f);
    EXPECT_EQ(direction[1], 0.0f);
    EXPECT_EQ(direction[2], -1.0f);
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_SPOT_EXPONENT)[0], 0.0f);
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_SPOT_CUTOFF)[0], 180.0f);
    // With 1, 0 and 0 the attenuation factor is 1 / (1 + 0·d + 0·d²) = 1, so distance does not dim
    // the light.
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_CONSTANT_ATTENUATION)[0], 1.0f);
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_LINEAR_ATTENUATION)[0], 0.0f);
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_QUADRATIC_ATTENUATION)[0], 0.0f);
}

TEST_F(ZelLightGLTest, SetSendsEveryFieldAndGetReadsThemBack) {
    ZelLight light(GL_LIGHT2, false);
    light.enabled() = true;
    light.ambient() = ZelColor(0.1, 0.2, 0.3, 0.4);
    light.diffuse() = ZelColor(0.5, 0.25, 0.125, 1.0);
    light.specular() = ZelColor(0.5, 0.5, 0.5, 0.0);
    light.position() = ZelVector(0.2, 0.5, 5.0);
    light.spotDirection() = ZelVector(0.0, 1.0, 0.0);
    light.spotExponent() = 3.0f;
    light.spotCutoff() = 45.0f;
    light.constantAttenuation() = 2.0f;
    light.linearAttenuation() = 0.25f;
    light.quadraticAttenuation() = 0.125f;
    light.set();

    EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
    // 0.1 has no exact float form, so the expected value is a colour passed through quadOf rather
    // than written as literals.
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_AMBIENT), quadOf(ZelColor(0.1, 0.2, 0.3, 0.4)));
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_SPECULAR), quadOf(ZelColor(0.5, 0.5, 0.5, 0.0)));
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_POSITION), (Quad{0.2f, 0.5f, 5.0f, 1.0f}));
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_SPOT_CUTOFF)[0], 45.0f);
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_LINEAR_ATTENUATION)[0], 0.25f);

    ZelLight back(GL_LIGHT2, true);
    EXPECT_TRUE(back.enabled());
    expectFloatColor(back.ambient(), 0.1, 0.2, 0.3, 0.4);
    expectFloatColor(back.diffuse(), 0.5, 0.25, 0.125, 1.0);
    expectFloatColor(back.specular(), 0.5, 0.5, 0.5, 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(back.position().y()), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(back.spotDirection().y()), 1.0f);
    EXPECT_EQ(back.spotExponent(), 3.0f);
    EXPECT_EQ(back.spotCutoff(), 45.0f);
    EXPECT_EQ(back.constantAttenuation(), 2.0f);
    EXPECT_EQ(back.linearAttenuation(), 0.25f);
    EXPECT_EQ(back.quadraticAttenuation(), 0.125f);
}

TEST_F(ZelLightGLTest, ADisabledLightStillSendsItsParameters) {
    // Light 0 is switched on first so that the check after set() proves the call switched it off.
    glEnable(GL_LIGHT0);
    ZelLight light(GL_LIGHT0, false);
    light.ambient() = ZelColor(0.1, 0.1, 0.1, 1.0);
    light.linearAttenuation() = 0.5f;
    light.set();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(lightValue(GL_LIGHT0, GL_AMBIENT), quadOf(ZelColor(0.1, 0.1, 0.1, 1.0)));
    EXPECT_EQ(lightValue(GL_LIGHT0, GL_LINEAR_ATTENUATION)[0], 0.5f);
}

TEST_F(ZelLightGLTest, ThePositionReadsBackInEyeCoordinatesWithoutW) {
    glMatrixMode(GL_MODELVIEW);
    glTranslated(1.0, 2.0, 3.0);
    ZelLight light(GL_LIGHT1, false);
    light.position() = ZelVector(0.5, 0.0, -1.0);
    light.set();
    // OpenGL transformed the position when set() sent it, to (0.5 + 1, 0 + 2, -1 + 3) = (1.5, 2,
    // 2). Resetting the matrix afterwards leaves that stored point alone.
    glLoadIdentity();
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_POSITION), (Quad{1.5f, 2.0f, 2.0f, 1.0f}));
    // get() replaces the position with the eye-space point. Calling set() again under the same
    // translation would move it twice, to x = 2.5.
    light.get();
    EXPECT_DOUBLE_EQ(light.position().x(), 1.5);
    EXPECT_DOUBLE_EQ(light.position().y(), 2.0);
    EXPECT_DOUBLE_EQ(light.position().z(), 2.0);
}

TEST_F(ZelLightGLTest, ALitFaceTakesTheLightAndTheMaterial) {
    // A quad facing a white light straight on: the diffuse colour times the
    // cosine 1 plus the material's ambient times the light's ambient (model
    // ambient off).
    glEnable(GL_LIGHTING);
    ZelLightModel model(false);
    // OpenGL's initial model ambient of 0.2 would add 0.25 × 0.2 = 0.05 of green, about 13 levels.
    model.setAmbient(0, 0, 0, 0);
    ZelLight light(GL_LIGHT0, false);
    light.ambient() = ZelColor(1.0, 1.0, 1.0, 1.0);
    light.specular() = ZelColor(0.0, 0.0, 0.0, 1.0);
    // At distance 50 even the quad's corners, 0.71 off the axis, see a cosine of about 0.9999.
    light.position() = ZelVector(0.0, 0.0, 50.0);
    light.enabled() = true;
    light.set();
    // Ambient comes first and diffuse second: green 0.25 × 255 is about 64 and red 0.5 × 255 about
    // 128.
    ZelMaterial material(ZelColor(0.0, 0.25, 0.0, 1.0), ZelColor(0.5, 0.0, 0.0, 1.0), ZelColor(),
                         ZelColor(), 0.0f, GL_FRONT_AND_BACK);
    material.set();
    glBegin(GL_QUADS);
    glNormal3d(0, 0, 1);
    glVertex2d(-0.5, -0.5);
    glVertex2d(0.5, -0.5);
    glVertex2d(0.5, 0.5);
    glVertex2d(-0.5, 0.5);
    glEnd();
    glDisable(GL_LIGHTING);
    // Tolerance: 2 of 255 for the rasteriser's rounding.
    EXPECT_LE(colorDistance(readPixel(150, 150), Rgb{128, 64, 0}), 2);
    // The quad covers pixels 75 to 224, so this corner keeps the clear colour and needs no
    // tolerance.
    EXPECT_LE(colorDistance(readPixel(5, 5), Rgb{0, 0, 0}), 0);
}
