// Lights, materials and the light model against the state a real OpenGL context
// holds: what set() sends is read back with OpenGL's own queries, and get() is
// checked against them.
#include "render/ZelLight.h"
#include "render/ZelLightModel.h"
#include "render/ZelMaterial.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>

#include <array>

namespace {

using Quad = std::array<float, 4>;

// Queries write as many values as the parameter has: four for colours and the position, three for
// the spot direction, one for the cutoff. The remaining elements keep -7, so callers compare just
// the elements that were written.
Quad lightValue(GLenum light, GLenum pname) {
    Quad v{-7.0f, -7.0f, -7.0f, -7.0f};
    glGetLightfv(light, pname, v.data());
    return v;
}

// The face must be GL_FRONT or GL_BACK, because OpenGL does not accept GL_FRONT_AND_BACK in this
// query.
Quad materialValue(GLenum face, GLenum pname) {
    Quad v{-7.0f, -7.0f, -7.0f, -7.0f};
    glGetMaterialfv(face, pname, v.data());
    return v;
}

// Narrows to float, the type the queries return, so that a value such as 0.1 can be compared
// exactly.
Quad quadOf(ZelColor c) {
    return {static_cast<float>(c.red()), static_cast<float>(c.green()),
            static_cast<float>(c.blue()), static_cast<float>(c.alpha())};
}

// Both sides are narrowed before comparing: 0.1 as a double and 0.1 read back from a float differ,
// but agree once both are floats.
void expectColor(ZelColor c, double r, double g, double b, double a) {
    EXPECT_FLOAT_EQ(static_cast<float>(c.red()), static_cast<float>(r));
    EXPECT_FLOAT_EQ(static_cast<float>(c.green()), static_cast<float>(g));
    EXPECT_FLOAT_EQ(static_cast<float>(c.blue()), static_cast<float>(b));
    EXPECT_FLOAT_EQ(static_cast<float>(c.alpha()), static_cast<float>(a));
}

// Puts a light back to what OpenGL starts with, so tests do not see each
// other's lights.
void resetLight(GLenum light) {
    const Quad black{0, 0, 0, 1};
    // Light 0 is the exception in OpenGL: its diffuse and specular colours start white, those of
    // the other lights black.
    const Quad on = light == GL_LIGHT0 ? Quad{1, 1, 1, 1} : black;
    const Quad position{0, 0, 1, 0};
    const Quad direction{0, 0, -1, 0};
    glDisable(light);
    glLightfv(light, GL_AMBIENT, black.data());
    glLightfv(light, GL_DIFFUSE, on.data());
    glLightfv(light, GL_SPECULAR, on.data());
    // OpenGL transforms the position and the spot direction by the modelview matrix current at the
    // call. These values are therefore stored as written only while that matrix is the identity.
    glLightfv(light, GL_POSITION, position.data());
    glLightfv(light, GL_SPOT_DIRECTION, direction.data());
    glLightf(light, GL_SPOT_EXPONENT, 0);
    // 180 is the special value for a light that shines in all directions; a spotlight's cutoff
    // lies between 0 and 90.
    glLightf(light, GL_SPOT_CUTOFF, 180);
    glLightf(light, GL_CONSTANT_ATTENUATION, 1);
    glLightf(light, GL_LINEAR_ATTENUATION, 0);
    glLightf(light, GL_QUADRATIC_ATTENUATION, 0);
}

class LightingGLTest : public GLTest {
protected:
    // The base class goes first, so that the resets act on the state it prepares. Materials are
    // not reset here: a test has to set those it reads.
    void SetUp() override {
        GLTest::SetUp();
        // These are the lights used by the tests below; a test that uses another one must add it
        // here.
        for (GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2})
            resetLight(light);
        const Quad modelAmbient{0.2f, 0.2f, 0.2f, 1.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient.data());
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    }
};

} // namespace

TEST_F(LightingGLTest, ANewLightCarriesTheClassDefaultsForEveryLightNumber) {
    expectColor(ZelLight::defaultAmbient, 0, 0, 0, 1);
    expectColor(ZelLight::defaultDiffuse, 1, 1, 1, 1);
    expectColor(ZelLight::defaultSpecular, 1, 1, 1, 1);

    // OpenGL gives light 1 black colours and a directional position; ours does
    // not.
    ZelLight light(GL_LIGHT1, false);
    // Nothing is assigned between construction and set(), so the values read below are the
    // object's own defaults.
    light.set();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_AMBIENT), (Quad{0, 0, 0, 1}));
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_DIFFUSE), (Quad{1, 1, 1, 1}));
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_SPECULAR), (Quad{1, 1, 1, 1}));
    // The last 1 makes the light positional. The reset left (0, 0, 1, 0), so a position that was
    // not sent would show.
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_POSITION), (Quad{0, 0, 1, 1}));
    // The query fills three elements and the fourth stays -7, hence the comparison one by one.
    const Quad direction = lightValue(GL_LIGHT1, GL_SPOT_DIRECTION);
    EXPECT_EQ(direction[0], 0.0f);
    EXPECT_EQ(direction[1], 0.0f);
    EXPECT_EQ(direction[2], -1.0f);
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_SPOT_EXPONENT)[0], 0.0f);
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_SPOT_CUTOFF)[0], 180.0f);
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_CONSTANT_ATTENUATION)[0], 1.0f);
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_LINEAR_ATTENUATION)[0], 0.0f);
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_QUADRATIC_ATTENUATION)[0], 0.0f);
}

TEST_F(LightingGLTest, SetSendsEveryFieldAndGetReadsThemBack) {
    // Every field gets a value that differs from both the class default and the reset state, so
    // one that is not sent or not read back is noticed.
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
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_AMBIENT), quadOf(ZelColor(0.1, 0.2, 0.3, 0.4)));
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_SPECULAR), quadOf(ZelColor(0.5, 0.5, 0.5, 0.0)));
    // The modelview matrix is the identity here, so the position comes back unchanged with w = 1
    // added.
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_POSITION), (Quad{0.2f, 0.5f, 5.0f, 1.0f}));
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_SPOT_CUTOFF)[0], 45.0f);
    EXPECT_EQ(lightValue(GL_LIGHT2, GL_LINEAR_ATTENUATION)[0], 0.25f);

    // Constructed with true, the object loads its fields from OpenGL. It shares nothing with the
    // first one, so these values can only have come through the context.
    ZelLight back(GL_LIGHT2, true);
    EXPECT_TRUE(back.enabled());
    expectColor(back.ambient(), 0.1, 0.2, 0.3, 0.4);
    expectColor(back.diffuse(), 0.5, 0.25, 0.125, 1.0);
    expectColor(back.specular(), 0.5, 0.5, 0.5, 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(back.position().y()), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(back.spotDirection().y()), 1.0f);
    EXPECT_EQ(back.spotExponent(), 3.0f);
    EXPECT_EQ(back.spotCutoff(), 45.0f);
    EXPECT_EQ(back.constantAttenuation(), 2.0f);
    EXPECT_EQ(back.linearAttenuation(), 0.25f);
    EXPECT_EQ(back.quadraticAttenuation(), 0.125f);
}

TEST_F(LightingGLTest, ADisabledLightStillSendsItsParameters) {
    // Switched on beforehand, so that set() has to turn the light off rather than find it off
    // already.
    glEnable(GL_LIGHT0);
    ZelLight light(GL_LIGHT0, false);
    light.ambient() = ZelColor(0.1, 0.1, 0.1, 1.0);
    light.linearAttenuation() = 0.5f;
    light.set();
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(lightValue(GL_LIGHT0, GL_AMBIENT), quadOf(ZelColor(0.1, 0.1, 0.1, 1.0)));
    EXPECT_EQ(lightValue(GL_LIGHT0, GL_LINEAR_ATTENUATION)[0], 0.5f);
}

TEST_F(LightingGLTest, ThePositionReadsBackInEyeCoordinatesWithoutW) {
    glMatrixMode(GL_MODELVIEW);
    // In force when set() sends the position, so OpenGL stores (0.5 + 1, 0 + 2, -1 + 3) = (1.5, 2,
    // 2).
    glTranslated(1.0, 2.0, 3.0);
    ZelLight light(GL_LIGHT1, false);
    light.position() = ZelVector(0.5, 0.0, -1.0);
    light.set();
    // Changing the matrix afterwards does not move a stored position, which is already in eye
    // coordinates.
    glLoadIdentity();
    EXPECT_EQ(lightValue(GL_LIGHT1, GL_POSITION), (Quad{1.5f, 2.0f, 2.0f, 1.0f}));
    // Overwrites the position that was assigned with the transformed one. Sending it again under
    // the same translation would shift it twice, to (2.5, 4, 5), so get() followed by set() is
    // neutral only under the identity.
    light.get();
    EXPECT_DOUBLE_EQ(light.position().x(), 1.5);
    EXPECT_DOUBLE_EQ(light.position().y(), 2.0);
    EXPECT_DOUBLE_EQ(light.position().z(), 2.0);
}

TEST_F(LightingGLTest, BothFacesAreReadAsTheFrontFace) {
    const Quad front{0.5f, 0.25f, 0.125f, 1.0f};
    const Quad back{0.75f, 0.75f, 0.75f, 1.0f};
    // The two faces get different values, so the results tell which face was read.
    glMaterialfv(GL_FRONT, GL_DIFFUSE, front.data());
    glMaterialfv(GL_BACK, GL_DIFFUSE, back.data());
    glMaterialf(GL_FRONT, GL_SHININESS, 12.0f);
    glMaterialf(GL_BACK, GL_SHININESS, 99.0f);

    // OpenGL answers for one face at a time, so a material for both takes the front's values while
    // face() still names both.
    ZelMaterial material(GL_FRONT_AND_BACK, true);
    EXPECT_EQ(material.face(), static_cast<GLenum>(GL_FRONT_AND_BACK));
    expectColor(material.diffuse(), 0.5, 0.25, 0.125, 1.0);
    EXPECT_EQ(material.shininess(), 12.0f);

    ZelMaterial backMaterial(GL_BACK, true);
    expectColor(backMaterial.diffuse(), 0.75, 0.75, 0.75, 1.0);
    EXPECT_EQ(backMaterial.shininess(), 99.0f);
}

TEST_F(LightingGLTest, APresetGoesToBothFaces) {
    presetMaterial13.set();
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        SCOPED_TRACE(face);
        // Exact comparison works because OpenGL returns material values as the floats it was
        // given.
        EXPECT_EQ(materialValue(face, GL_AMBIENT), (Quad{0.25f, 0.148f, 0.06475f, 1.0f}));
        EXPECT_EQ(materialValue(face, GL_DIFFUSE), (Quad{0.4f, 0.2368f, 0.1036f, 1.0f}));
        EXPECT_EQ(materialValue(face, GL_SPECULAR), (Quad{0.774597f, 0.458561f, 0.200621f, 1.0f}));
        EXPECT_EQ(materialValue(face, GL_EMISSION), (Quad{0, 0, 0, 1}));
        EXPECT_EQ(materialValue(face, GL_SHININESS)[0], 76.8f);
    }
    // The one preset whose diffuse colour repeats its ambient colour.
    presetMaterial09.set();
    EXPECT_EQ(materialValue(GL_FRONT, GL_AMBIENT), materialValue(GL_FRONT, GL_DIFFUSE));
    EXPECT_EQ(materialValue(GL_BACK, GL_DIFFUSE), (Quad{0.135f, 0.2225f, 0.1575f, 1.0f}));

    // Starts from the front face as the preset left it, then changes two colours and sends them to
    // the front alone.
    ZelMaterial read(GL_FRONT, true);
    read.ambient() = ZelColor(1.0, 0.0, 0.0, 1.0);
    read.emission() = ZelColor(0.0, 0.5, 0.0, 1.0);
    read.set();
    EXPECT_EQ(materialValue(GL_FRONT, GL_AMBIENT), (Quad{1, 0, 0, 1}));
    EXPECT_EQ(materialValue(GL_FRONT, GL_EMISSION), (Quad{0, 0.5f, 0, 1}));
    // The back still has the preset's ambient colour, so set() kept to its own face.
    EXPECT_EQ(materialValue(GL_BACK, GL_AMBIENT), (Quad{0.135f, 0.2225f, 0.1575f, 1.0f}));
}

TEST_F(LightingGLTest, TheLightModelSendsEachValueAtOnce) {
    ZelLightModel model(false);
    // An alpha of 0, where OpenGL holds 1, shows that a model constructed with false has read
    // nothing.
    EXPECT_EQ(model.ambient()[3], 0.0f);
    EXPECT_FALSE(model.localViewer());
    EXPECT_FALSE(model.twoSide());
    Quad ambient{};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient.data());
    // Constructing the model has sent nothing either: this is still the value from SetUp().
    EXPECT_EQ(ambient, (Quad{0.2f, 0.2f, 0.2f, 1.0f}));
    model.get();
    EXPECT_EQ(model.ambient()[0], 0.2f);
    EXPECT_EQ(model.ambient()[3], 1.0f);

    // Takes effect without a call to set(), unlike the fields of a light or a material, which wait
    // for one.
    model.setAmbient(0.25f, 0.5f, 0.75f, 0.0f);
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient.data());
    EXPECT_EQ(ambient, (Quad{0.25f, 0.5f, 0.75f, 0.0f}));

    // Neither 0 nor 1, so a query that wrote nothing could not pass for an answer.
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

    // Reads what the other model left in the context: the local viewer still on, two-sided
    // lighting off again, and a blue ambient of 0.75.
    ZelLightModel fresh(true);
    EXPECT_TRUE(fresh.localViewer());
    EXPECT_FALSE(fresh.twoSide());
    EXPECT_EQ(fresh.ambient()[2], 0.75f);
}

TEST_F(LightingGLTest, ALitFaceTakesTheLightAndTheMaterial) {
    // A quad facing a white light straight on: the diffuse colour times the
    // cosine 1 plus the material's ambient times the light's ambient (model
    // ambient off).
    glEnable(GL_LIGHTING);
    ZelLightModel model(false);
    // The default model ambient of 0.2 would add 0.2 x 0.25 = 0.05 to green, giving about 77
    // instead of 64, far outside the tolerance.
    model.setAmbient(0, 0, 0, 0);
    ZelLight light(GL_LIGHT0, false);
    light.ambient() = ZelColor(1.0, 1.0, 1.0, 1.0);
    // Black, so that no highlight is added whatever the material's specular colour is.
    light.specular() = ZelColor(0.0, 0.0, 0.0, 1.0);
    // Far away compared with the quad, whose corners are lit separately: even there the cosine is
    // 50 / sqrt(2500.5), about 0.9999.
    light.position() = ZelVector(0.0, 0.0, 50.0);
    light.enabled() = true;
    light.set();
    // Ambient comes first, then diffuse. Using separate channels keeps the terms apart: red 0.5 x
    // 255 gives 128 from the diffuse term, green 0.25 x 255 gives 64 from the ambient one.
    ZelMaterial material(ZelColor(0.0, 0.25, 0.0, 1.0), ZelColor(0.5, 0.0, 0.0, 1.0), ZelColor(),
                         ZelColor(), 0.0f, GL_FRONT_AND_BACK);
    material.set();
    glBegin(GL_QUADS);
    // Must precede the vertices: OpenGL gives each vertex the normal that is current when it is
    // issued.
    glNormal3d(0, 0, 1);
    glVertex2d(-0.5, -0.5);
    glVertex2d(0.5, -0.5);
    glVertex2d(0.5, 0.5);
    glVertex2d(-0.5, 0.5);
    glEnd();
    // Lighting is a switch of the context and would otherwise stay on after this test.
    glDisable(GL_LIGHTING);
    // Tolerance: 2 of 255 for the rasteriser's rounding.
    EXPECT_LE(colorDistance(readPixel(150, 150), Rgb{128, 64, 0}), 2);
    // The quad spans roughly pixels 75 to 225, so this corner lies outside it and must remain
    // background.
    EXPECT_LE(colorDistance(readPixel(5, 5), Rgb{0, 0, 0}), 0);
}
