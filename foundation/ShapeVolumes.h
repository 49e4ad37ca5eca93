// Foundation layer: volumes of the basic solids, multiplied in a fixed order so that the
// results are reproducible to the last bit.
#pragma once

inline double sphereVolume(double radius) {
    return radius * radius * radius * 4.1887902047863905;
}

inline double cylinderVolume(double radius, double height) {
    return radius * radius * height * 3.141592653589793;
}

inline double coneVolume(double radius, double height) {
    return radius * radius * height * 1.0471975511965976;
}

inline double boxVolume(double x, double y, double z) {
    return x * y * z;
}
