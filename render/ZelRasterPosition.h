// Rendering layer: the current OpenGL raster position read back as four doubles.
#pragma once

class ZelRasterPosition {
public:
    explicit ZelRasterPosition(bool readNow = false);

    void read();
    double& x() { return x_; }
    double& y() { return y_; }
    double& z() { return z_; }
    double& w() { return w_; }

private:
    double x_ = 0.0;
    double y_ = 0.0;
    double z_ = 0.0;
    double w_ = 0.0;
};
