// Rendering layer: OpenGL's light model (ambient colour, local viewer,
// two-sided lighting). Each setter applies its value at once; building one
// sends nothing.
#pragma once

class ZelLightModel {
public:
    // Plain zeros and false, not OpenGL's defaults, until a setter or get() runs.
    explicit ZelLightModel(bool getFromGL = false);

    void get();
    void setAmbient(float red, float green, float blue, float alpha);
    void setLocalViewer(bool on);
    void setTwoSide(bool on);

    const float* ambient() const { return ambient_; }
    bool localViewer() const { return localViewer_; }
    bool twoSide() const { return twoSide_; }

private:
    float ambient_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool localViewer_ = false;
    bool twoSide_ = false;
};
