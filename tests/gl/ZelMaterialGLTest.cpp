// Materials against the state a real OpenGL context holds: what set() sends to each face is
// read back with OpenGL's own queries, and reading a material takes the front face's values.
#include "render/ZelMaterial.h"
#include "tests/support/LightingState.h"

#include <GL/gl.h>

namespace {

class ZelMaterialGLTest : public LightingGLTest {};

} // namespace

TEST_F(ZelMaterialGLTest, BothFacesAreReadAsTheFrontFace) {
    const Quad front{0.5f, 0.25f, 0.125f, 1.0f};
    const Quad back{0.75f, 0.75f, 0.75f, 1.0f};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, front.data());
    glMaterialfv(GL_BACK, GL_DIFFUSE, back.data());
    glMaterialf(GL_FRONT, GL_SHININESS, 12.0f);
    glMaterialf(GL_BACK, GL_SHININESS, 99.0f);

    ZelMaterial material(GL_FRONT_AND_BACK, true);
    EXPECT_EQ(material.face(), static_cast<GLenum>(GL_FRONT_AND_BACK));
    expectFloatColor(material.diffuse(), 0.5, 0.25, 0.125, 1.0);
    EXPECT_EQ(material.shininess(), 12.0f);

    ZelMaterial backMaterial(GL_BACK, true);
    expectFloatColor(backMaterial.diffuse(), 0.75, 0.75, 0.75, 1.0);
    EXPECT_EQ(backMaterial.shininess(), 99.0f);
}

TEST_F(ZelMaterialGLTest, APresetGoesToBothFaces) {
    presetMaterial13.set();
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        SCOPED_TRACE(face);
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

    ZelMaterial read(GL_FRONT, true);
    read.ambient() = ZelColor(1.0, 0.0, 0.0, 1.0);
    read.emission() = ZelColor(0.0, 0.5, 0.0, 1.0);
    read.set();
    EXPECT_EQ(materialValue(GL_FRONT, GL_AMBIENT), (Quad{1, 0, 0, 1}));
    EXPECT_EQ(materialValue(GL_FRONT, GL_EMISSION), (Quad{0, 0.5f, 0, 1}));
    EXPECT_EQ(materialValue(GL_BACK, GL_AMBIENT), (Quad{0.135f, 0.2225f, 0.1575f, 1.0f}));
}
