// Rendering layer: the material of one face or of both faces as a value object,
// sent with set() and read back with get(); plus the twenty preset materials
// the programs pick from.
#pragma once

#include "foundation/ZelColor.h"

#include <GL/gl.h>

class ZelMaterial {
public:
    // constexpr, so the presets are ready before any other global's initialisation runs.
    constexpr ZelMaterial(const ZelColor& ambient, const ZelColor& diffuse,
                          const ZelColor& specular, const ZelColor& emission, float shininess,
                          GLenum face)
        : face_(face), ambient_(ambient), diffuse_(diffuse), specular_(specular),
          emission_(emission), shininess_(shininess) {}
    // Black colours (alpha 1) and shininess 0.
    explicit ZelMaterial(GLenum face, bool getFromGL = false);

    // Both faces are read as the front face; face itself stays.
    void get();
    void set() const;

    GLenum& face() { return face_; }
    ZelColor& ambient() { return ambient_; }
    ZelColor& diffuse() { return diffuse_; }
    ZelColor& specular() { return specular_; }
    ZelColor& emission() { return emission_; }
    float& shininess() { return shininess_; }

private:
    GLenum face_;
    ZelColor ambient_;
    ZelColor diffuse_;
    ZelColor specular_;
    ZelColor emission_;
    float shininess_;
};

extern ZelMaterial presetMaterial01;
extern ZelMaterial presetMaterial02;
extern ZelMaterial presetMaterial03;
extern ZelMaterial presetMaterial04;
extern ZelMaterial presetMaterial05;
extern ZelMaterial presetMaterial06;
extern ZelMaterial presetMaterial07;
extern ZelMaterial presetMaterial08;
extern ZelMaterial presetMaterial09;
extern ZelMaterial presetMaterial10;
extern ZelMaterial presetMaterial11;
extern ZelMaterial presetMaterial12;
extern ZelMaterial presetMaterial13;
extern ZelMaterial presetMaterial14;
extern ZelMaterial presetMaterial15;
extern ZelMaterial presetMaterial16;
extern ZelMaterial presetMaterial17;
extern ZelMaterial presetMaterial18;
extern ZelMaterial presetMaterial19;
extern ZelMaterial presetMaterial20;
