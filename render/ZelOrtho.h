// Rendering layer: an orthographic projection box that fits itself to a window's aspect ratio
// and loads itself as the projection matrix.
#pragma once

class ZelOrtho {
public:
    ZelOrtho() = default;

    double& left() { return left_; }
    double& right() { return right_; }
    double& bottom() { return bottom_; }
    double& top() { return top_; }
    double& nearPlane() { return near_; }
    double& farPlane() { return far_; }

    void set() const;
    // The shorter side of the window spans -1 to 1; near and far stay.
    void fit(int width, int height);

private:
    double left_ = -1.0;
    double right_ = 1.0;
    double bottom_ = -1.0;
    double top_ = 1.0;
    double near_ = -10.0;
    double far_ = 10.0;
};
