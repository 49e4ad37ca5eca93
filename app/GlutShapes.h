// Application layer: the ready-made solids of the scene graph. Each draws a
// GLUT solid (or a GLU cylinder) under its transformation and colour, filled or
// as a wire frame; sphere, cylinder, cube and cone also answer volume and
// bounding-box questions, and sphere, cylinder and cube write themselves as
// POV-Ray text.
#pragma once

#include "foundation/ZelBoundingBox.h"
#include "foundation/ZelVector.h"
#include "scene/ZelShape.h"

#include <ostream>

// Centred on the origin.
class GlutSphere : public ZelShape {
public:
    GlutSphere(bool solid, double radius, int slices, int stacks);
    ~GlutSphere() override;

    void draw() override;
    double volume() override;
    // Strictly inside: a point on the surface is outside.
    bool inside(const ZelVector& point) override;
    void boundingBox(ZelBoundingBox& box) override;
    bool povray(std::ostream& os) override;

    // Replaces the transformation by a translation to centre.
    void set(const ZelVector& centre, double radius);

private:
    double radius_;
    int slices_;
    int stacks_;
};

// Stands on z = 0 with its axis along +z up to z = height.
class GlutCylinder : public ZelShape {
public:
    GlutCylinder(bool solid, double radius, double height, int slices, int stacks, int loops);
    ~GlutCylinder() override;

    void draw() override;
    double volume() override;
    void boundingBox(ZelBoundingBox& box) override;
    bool povray(std::ostream& os) override;

    // Places the axis from start to end.
    void set(const ZelVector& start, const ZelVector& end, double radius);

private:
    double radius_;
    double height_;
    int slices_;
    int stacks_;
    int loops_;
};

// Centred on the origin; size is the edge length.
class GlutCube : public ZelShape {
public:
    GlutCube(bool solid, double size);
    ~GlutCube() override;

    void draw() override;
    double volume() override;
    void boundingBox(ZelBoundingBox& box) override;
    bool povray(std::ostream& os) override;

    // Fits the cube to the axis-aligned box with these opposite corners (either
    // order).
    void set(const ZelVector& min, const ZelVector& max);

private:
    double size_;
};

// Base on z = 0, apex at z = height.
class GlutCone : public ZelShape {
public:
    GlutCone(bool solid, double base, double height, int slices, int stacks);
    ~GlutCone() override;

    void draw() override;
    double volume() override;
    void boundingBox(ZelBoundingBox& box) override;

private:
    double base_;
    double height_;
    int slices_;
    int stacks_;
};

// Lies around the z axis.
class GlutTorus : public ZelShape {
public:
    GlutTorus(bool solid, double innerRadius, double outerRadius, int sides, int rings);
    ~GlutTorus() override;

    void draw() override;

private:
    double innerRadius_;
    double outerRadius_;
    int sides_;
    int rings_;
};

class GlutDodecahedron : public ZelShape {
public:
    explicit GlutDodecahedron(bool solid);
    ~GlutDodecahedron() override;

    void draw() override;
};

class GlutOctahedron : public ZelShape {
public:
    explicit GlutOctahedron(bool solid);
    ~GlutOctahedron() override;

    void draw() override;
};

class GlutTetrahedron : public ZelShape {
public:
    explicit GlutTetrahedron(bool solid);
    ~GlutTetrahedron() override;

    void draw() override;
};

class GlutIcosahedron : public ZelShape {
public:
    explicit GlutIcosahedron(bool solid);
    ~GlutIcosahedron() override;

    void draw() override;
};

class GlutTeapot : public ZelShape {
public:
    GlutTeapot(bool solid, double size);
    ~GlutTeapot() override;

    void draw() override;

private:
    double size_;
};
