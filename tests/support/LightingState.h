// For the OpenGL tests of lights, materials and the light model: the values OpenGL holds, read
// back, and its lighting state put back to what it starts with, so tests do not see each other's
// lights.
#pragma once

#include "foundation/ZelColor.h"
#include "tests/support/GLTestContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

using Quad = std::array<float, 4>;

inline Quad lightValue(GLenum light, GLenum pname) {
    Quad v{-7.0f, -7.0f, -7.0f, -7.0f};
    glGetLightfv(light, pname, v.data());
    return v;
}

inline Quad materialValue(GLenum face, GLenum pname) {
    Quad v{-7.0f, -7.0f, -7.0f, -7.0f};
    glGetMaterialfv(face, pname, v.data());
    return v;
}

inline Quad quadOf(ZelColor c) {
    return {static_cast<float>(c.red()), static_cast<float>(c.green()),
            static_cast<float>(c.blue()), static_cast<float>(c.alpha())};
}

// OpenGL keeps lighting values as floats: the components are compared at float precision.
inline void expectFloatColor(ZelColor c, double r, double g, double b, double a) {
    EXPECT_FLOAT_EQ(static_cast<float>(c.red()), static_cast<float>(r));
    EXPECT_FLOAT_EQ(static_cast<float>(c.green()), static_cast<float>(g));
    EXPECT_FLOAT_EQ(static_cast<float>(c.blue()), static_cast<float>(b));
    EXPECT_FLOAT_EQ(static_cast<float>(c.alpha()), static_cast<float>(a));
}

inline void resetLight(GLenum light) {
    const Quad black{0, 0, 0, 1};
    const Quad on = light == GL_LIGHT0 ? Quad{1, 1, 1, 1} : black;
    const Quad position{0, 0, 1, 0};
    const Quad direction{0, 0, -1, 0};
    glDisable(light);
    glLightfv(light, GL_AMBIENT, black.data());
    glLightfv(light, GL_DIFFUSE, on.data());
    glLightfv(light, GL_SPECULAR, on.data());
    glLightfv(light, GL_POSITION, position.data());
    glLightfv(light, GL_SPOT_DIRECTION, direction.data());
    glLightf(light, GL_SPOT_EXPONENT, 0);
    glLightf(light, GL_SPOT_CUTOFF, 180);
    glLightf(light, GL_CONSTANT_ATTENUATION, 1);
    glLightf(light, GL_LINEAR_ATTENUATION, 0);
    glLightf(light, GL_QUADRATIC_ATTENUATION, 0);
}

// Lights 0 to 2 and the light model as OpenGL starts them.
class LightingGLTest : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        for (GLenum light : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2})
            resetLight(light);
        const Quad modelAmbient{0.2f, 0.2f, 0.2f, 1.0f};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, modelAmbient.data());
        glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    }
};
