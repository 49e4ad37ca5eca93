// Rendering layer: one OpenGL light source as a value object. Its parameters
// live in the object; set() sends all of them to the current context, get()
// reads them back.
#pragma once

#include "foundation/ZelColor.h"
#include "foundation/ZelVector.h"

#include <GL/gl.h>

class ZelLight {
public:
    // Every light number starts alike: white diffuse and specular, a point light
    // at (0, 0, 1).
    explicit ZelLight(GLenum light, bool getFromGL = false);

    void get();
    void set() const;

    GLenum& light() { return light_; }
    bool& enabled() { return enabled_; }
    ZelColor& ambient() { return ambient_; }
    ZelColor& diffuse() { return diffuse_; }
    ZelColor& specular() { return specular_; }
    // Always sent as a point (w = 1); reads back in eye coordinates.
    ZelVector& position() { return position_; }
    ZelVector& spotDirection() { return spotDirection_; }
    float& spotExponent() { return spotExponent_; }
    float& spotCutoff() { return spotCutoff_; }
    float& constantAttenuation() { return constantAttenuation_; }
    float& linearAttenuation() { return linearAttenuation_; }
    float& quadraticAttenuation() { return quadraticAttenuation_; }

    static const ZelColor defaultAmbient;
    static const ZelColor defaultDiffuse;
    static const ZelColor defaultSpecular;
    static const ZelVector defaultPosition;
    static const ZelVector defaultSpotDirection;

private:
    GLenum light_;
    bool enabled_ = false;
    ZelColor ambient_;
    ZelColor diffuse_;
    ZelColor specular_;
    ZelVector position_;
    ZelVector spotDirection_;
    float spotExponent_ = 0.0f;
    float spotCutoff_ = 180.0f;
    float constantAttenuation_ = 1.0f;
    float linearAttenuation_ = 0.0f;
    float quadraticAttenuation_ = 0.0f;
};
