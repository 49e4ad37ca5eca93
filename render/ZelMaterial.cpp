/*
 * Transfers a material's four colours and shininess between the object and OpenGL, and defines the
 * shared preset materials. Changes made through the accessors stay in the object until set() sends
 * them to the face it holds. The presets are ordinary mutable globals, so changing one through its
 * accessors changes it for every user; take a copy to vary it.
 */
#include "render/ZelMaterial.h"

ZelMaterial::ZelMaterial(GLenum face, bool getFromGL) : face_(face), shininess_(0.0f) {
    if (getFromGL)
        get();
}

void ZelMaterial::get() {
    // OpenGL takes one face per query.
    const GLenum queried = face_ == GL_FRONT_AND_BACK ? GL_FRONT : face_;
    // After set() on GL_FRONT_AND_BACK both faces are equal, so the front one stands for both. If
    // they were set apart elsewhere, the back values are not seen, and a later set() overwrites
    // them with the front's.
    ambient_.glGetMaterial(queried, GL_AMBIENT);
    diffuse_.glGetMaterial(queried, GL_DIFFUSE);
    specular_.glGetMaterial(queried, GL_SPECULAR);
    emission_.glGetMaterial(queried, GL_EMISSION);
    glGetMaterialfv(queried, GL_SHININESS, &shininess_);
}

void ZelMaterial::set() const {
    ambient_.glMaterial(face_, GL_AMBIENT);
    diffuse_.glMaterial(face_, GL_DIFFUSE);
    specular_.glMaterial(face_, GL_SPECULAR);
    emission_.glMaterial(face_, GL_EMISSION);
    // OpenGL accepts a shininess of 0 to 128 and otherwise reports an error and keeps the old
    // value. The presets lie between 9.84615 and 89.6.
    glMaterialfv(face_, GL_SHININESS, &shininess_);
}

namespace {

// Arguments run ambient, diffuse, specular, three components each, then shininess. Alpha is 1 and
// emission black for every preset, and both faces are addressed. The double parameters turn a bare
// 0 or 1 in the table into 0.0 or 1.0, so each row builds its colours through the same ZelColor
// constructor.
constexpr ZelMaterial preset(double ar, double ag, double ab, double dr, double dg, double db,
                             double sr, double sg, double sb, float shininess) {
    return ZelMaterial(ZelColor(ar, ag, ab, 1.0), ZelColor(dr, dg, db, 1.0),
                       ZelColor(sr, sg, sb, 1.0), ZelColor(0.0, 0.0, 0.0, 1.0), shininess,
                       GL_FRONT_AND_BACK);
}

} // namespace

// clang-format off
ZelMaterial presetMaterial01 = preset(0, 0, 0, 0.01, 0.01, 0.01, 0.5, 0.5, 0.5, 32.0f);
ZelMaterial presetMaterial02 = preset(0.02, 0.02, 0.02, 0.01, 0.01, 0.01, 0.4, 0.4, 0.4, 10.0f);
ZelMaterial presetMaterial03 = preset(0.329412, 0.223529, 0.027451, 0.780392, 0.568627, 0.113725, 0.992157, 0.941176, 0.807843, 27.8974f);
ZelMaterial presetMaterial04 = preset(0.2125, 0.1275, 0.054, 0.714, 0.4284, 0.18144, 0.393548, 0.271906, 0.166721, 25.6f);
ZelMaterial presetMaterial05 = preset(0.25, 0.25, 0.25, 0.4, 0.4, 0.4, 0.774597, 0.774597, 0.774597, 76.8f);
ZelMaterial presetMaterial06 = preset(0.19125, 0.0735, 0.0225, 0.7038, 0.27048, 0.0828, 0.256777, 0.137622, 0.086014, 12.8f);
ZelMaterial presetMaterial07 = preset(0.0215, 0.1745, 0.0215, 0.07568, 0.61424, 0.07568, 0.633, 0.727811, 0.633, 76.8f);
ZelMaterial presetMaterial08 = preset(0.24725, 0.1995, 0.0745, 0.75164, 0.60648, 0.22648, 0.628281, 0.555802, 0.366065, 51.2f);
ZelMaterial presetMaterial09 = preset(0.135, 0.2225, 0.1575, 0.135, 0.2225, 0.1575, 0.316228, 0.316228, 0.316228, 12.8f);
ZelMaterial presetMaterial10 = preset(0.05375, 0.05, 0.06625, 0.18275, 0.17, 0.22525, 0.332741, 0.328634, 0.346435, 38.4f);
ZelMaterial presetMaterial11 = preset(0.25, 0.20725, 0.20725, 1, 0.829, 0.829, 0.296648, 0.296648, 0.296648, 11.264f);
ZelMaterial presetMaterial12 = preset(0.105882, 0.058824, 0.113725, 0.427451, 0.470588, 0.541176, 0.333333, 0.333333, 0.521569, 9.84615f);
ZelMaterial presetMaterial13 = preset(0.25, 0.148, 0.06475, 0.4, 0.2368, 0.1036, 0.774597, 0.458561, 0.200621, 76.8f);
ZelMaterial presetMaterial14 = preset(0.2295, 0.08825, 0.0275, 0.5508, 0.2118, 0.066, 0.580594, 0.223257, 0.0695701, 51.2f);
ZelMaterial presetMaterial15 = preset(0.24725, 0.2245, 0.0645, 0.34615, 0.3143, 0.0903, 0.797357, 0.723991, 0.208006, 83.2f);
ZelMaterial presetMaterial16 = preset(0.23125, 0.23125, 0.23125, 0.2775, 0.2775, 0.2775, 0.773911, 0.773911, 0.773911, 89.6f);
ZelMaterial presetMaterial17 = preset(0.1745, 0.01175, 0.01175, 0.61424, 0.04136, 0.04136, 0.727811, 0.626959, 0.626959, 76.8f);
ZelMaterial presetMaterial18 = preset(0.19225, 0.19225, 0.19225, 0.50754, 0.50754, 0.50754, 0.508273, 0.508273, 0.508273, 51.2f);
ZelMaterial presetMaterial19 = preset(0.1, 0.18725, 0.1745, 0.396, 0.74151, 0.69102, 0.297254, 0.30829, 0.306678, 12.8f);
ZelMaterial presetMaterial20 = preset(0, 0, 0, 0.55, 0.55, 0.55, 0.7, 0.7, 0.7, 32.0f);
// clang-format on
