/*
 * Moves one light's parameters between the object and OpenGL. Construction fills in the defaults
 * and, on request, overwrites them through get(); edits made through the accessors reach OpenGL
 * only at the next set(). OpenGL transforms position and spot direction by the model-view matrix
 * current at that call, so values from get(), already in eye coordinates, need an identity matrix
 * when sent back.
 */
#include "render/ZelLight.h"

// Built from unscaled integers: 1 is full intensity.
const ZelColor ZelLight::defaultAmbient(0, 0, 0, 1);
const ZelColor ZelLight::defaultDiffuse(1, 1, 1, 1);
const ZelColor ZelLight::defaultSpecular(1, 1, 1, 1);
const ZelVector ZelLight::defaultPosition(0.0, 0.0, 1.0);
const ZelVector ZelLight::defaultSpotDirection(0.0, 0.0, -1.0);

ZelLight::ZelLight(GLenum light, bool getFromGL)
    : light_(light), ambient_(defaultAmbient), diffuse_(defaultDiffuse), specular_(defaultSpecular),
      position_(defaultPosition), spotDirection_(defaultSpotDirection) {
    if (getFromGL)
        get();
}

void ZelLight::get() {
    enabled_ = glIsEnabled(light_) != 0;
    ambient_.glGetLight(light_, GL_AMBIENT);
    diffuse_.glGetLight(light_, GL_DIFFUSE);
    specular_.glGetLight(light_, GL_SPECULAR);
    GLfloat v[4];
    // Only three components are kept, so a directional light (w = 0) read here is sent back by
    // set() as a point light.
    glGetLightfv(light_, GL_POSITION, v);
    position_ = ZelVector(v[0], v[1], v[2]);
    glGetLightfv(light_, GL_SPOT_DIRECTION, v);
    spotDirection_ = ZelVector(v[0], v[1], v[2]);
    glGetLightfv(light_, GL_SPOT_EXPONENT, &spotExponent_);
    glGetLightfv(light_, GL_SPOT_CUTOFF, &spotCutoff_);
    glGetLightfv(light_, GL_CONSTANT_ATTENUATION, &constantAttenuation_);
    glGetLightfv(light_, GL_LINEAR_ATTENUATION, &linearAttenuation_);
    glGetLightfv(light_, GL_QUADRATIC_ATTENUATION, &quadraticAttenuation_);
}

void ZelLight::set() const {
    // This switches the single light; GL_LIGHTING itself is left to the caller.
    if (enabled_)
        glEnable(light_);
    else
        glDisable(light_);
    ambient_.glLight(light_, GL_AMBIENT);
    diffuse_.glLight(light_, GL_DIFFUSE);
    specular_.glLight(light_, GL_SPECULAR);
    // A fourth component of 1 makes the light positional; OpenGL reads three of
    // the direction.
    ZelColor(position_, 1.0).glLight(light_, GL_POSITION);
    ZelColor(spotDirection_, 1.0).glLight(light_, GL_SPOT_DIRECTION);
    glLightf(light_, GL_SPOT_EXPONENT, spotExponent_);
    // OpenGL accepts a cutoff of 0 to 90, or exactly 180, which means no cone at all.
    glLightf(light_, GL_SPOT_CUTOFF, spotCutoff_);
    glLightf(light_, GL_CONSTANT_ATTENUATION, constantAttenuation_);
    glLightf(light_, GL_LINEAR_ATTENUATION, linearAttenuation_);
    glLightf(light_, GL_QUADRATIC_ATTENUATION, quadraticAttenuation_);
}
