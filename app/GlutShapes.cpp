/*
 * Draws GLUT and GLU solids as scene shapes and answers geometric questions about some of them.
 * The dimensions are kept in the shape's own axes and the transformation places them: draw puts it
 * on the GL matrix stack, the bounding boxes send local corner points through it, and the sphere's
 * inside test brings the point back through its inverse. The set methods replace dimensions and
 * transformation together, so an earlier placement is lost.
 */
#include "app/GlutShapes.h"

#include "foundation/ShapeVolumes.h"
#include "foundation/ZelMatrix.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

namespace {

// The shape's transformation and colour around one drawing call; no attributes
// are pushed, so the shape's colour stays current afterwards.
template <typename Draw> void drawPlaced(ZelShape& shape, Draw drawCall) {
    // The push and pop keep this shape's transformation, and any matrix change made by drawCall,
    // away from the shapes drawn next.
    glPushMatrix();
    shape.transformation().glMultMatrix();
    shape.applyColor();
    drawCall();
    glPopMatrix();
}

// The points are taken by value because they are transformed in place. The box encloses the
// transformed corners, so it can be larger than the shape needs: a sphere of radius 1 turned 45
// degrees about z gets a half-width of about 1.41 in x and y.
void boxAround(ZelShape& shape, std::vector<ZelVector> points, ZelBoundingBox& box) {
    shape.transformPoints(points);
    box.reset();
    box += points;
}

// All eight sign combinations: half = 1 gives (-1, -1, -1) up to (1, 1, 1).
std::vector<ZelVector> corners(double half) {
    std::vector<ZelVector> points;
    for (double x : {-half, half})
        for (double y : {-half, half})
            for (double z : {-half, half})
                points.emplace_back(x, y, z);
    return points;
}

// The common tail of the POV-Ray text: pigment, transformation, closing brace.
bool povrayTail(ZelShape& shape, std::ostream& os) {
    // The caller must already have written the object's opening brace and its dimensions.
    ZelColor& color = shape.color();
    os << "pigment { color rgb ";
    ZelVector(color.red(), color.green(), color.blue()).povray(os) << "}" << std::endl;
    shape.transformation().povray(os) << std::endl;
    os << "}" << std::endl;
    return true;
}

} // namespace

GlutSphere::GlutSphere(bool solid, double radius, int slices, int stacks)
    : ZelShape(solid), radius_(radius), slices_(slices), stacks_(stacks) {}

GlutSphere::~GlutSphere() = default;

void GlutSphere::draw() {
    drawPlaced(*this, [this] {
        if (solid())
            glutSolidSphere(radius_, slices_, stacks_);
        else
            glutWireSphere(radius_, slices_, stacks_);
    });
}

double GlutSphere::volume() {
    return sphereVolume(radius_);
}

// Comparing squares avoids a square root. For radius 2 around (5, 0, 0), the point (6, 0, 0)
// becomes (1, 0, 0) and 1 < 4 holds, while (7, 0, 0) gives 4 < 4 and is outside. The
// transformation must have an inverse.
bool GlutSphere::inside(const ZelVector& point) {
    const ZelVector q = transformation().inverse() * point;
    return q.dot(q) < radius_ * radius_;
}

void GlutSphere::boundingBox(ZelBoundingBox& box) {
    boxAround(*this, corners(radius_), box);
}

bool GlutSphere::povray(std::ostream& os) {
    os << "sphere { ";
    vector0.povray(os) << ", " << radius_ << std::endl;
    return povrayTail(*this, os);
}

void GlutSphere::set(const ZelVector& centre, double newRadius) {
    radius_ = newRadius;
    transformation() = matrixTranslate(centre);
}

GlutCylinder::GlutCylinder(bool solid, double radius, double height, int slices, int stacks,
                           int loops)
    : ZelShape(solid), radius_(radius), height_(height), slices_(slices), stacks_(stacks),
      loops_(loops) {}

GlutCylinder::~GlutCylinder() = default;

void GlutCylinder::draw() {
    drawPlaced(*this, [this] {
        // GLU returns null when memory runs out. The return leaves only the lambda, so drawPlaced
        // still pops its matrix.
        GLUquadric* quadric = gluNewQuadric();
        if (!quadric)
            return;
        gluQuadricDrawStyle(quadric, solid() ? GLU_FILL : GLU_SILHOUETTE);
        gluQuadricNormals(quadric, GLU_SMOOTH);
        gluQuadricOrientation(quadric, GLU_OUTSIDE);
        gluCylinder(quadric, radius_, radius_, height_, slices_, stacks_);
        if (solid()) {
            // Inside orientation turns both caps outward: the bottom to -z, the top
            // (turned half about y) to +z.
            gluQuadricOrientation(quadric, GLU_INSIDE);
            // gluDisk draws in the plane z = 0, which is where the bottom cap belongs; the top cap
            // first needs the move by the height.
            gluDisk(quadric, 0.0, radius_, slices_, loops_);
            glTranslatef(0.0f, 0.0f, static_cast<float>(height_));
            glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
            gluDisk(quadric, 0.0, radius_, slices_, loops_);
        }
        gluDeleteQuadric(quadric);
    });
}

double GlutCylinder::volume() {
    return cylinderVolume(radius_, height_);
}

void GlutCylinder::boundingBox(ZelBoundingBox& box) {
    std::vector<ZelVector> points;
    for (double z : {0.0, height_})
        for (double x : {-radius_, radius_})
            for (double y : {-radius_, radius_})
                points.emplace_back(x, y, z);
    boxAround(*this, points, box);
}

bool GlutCylinder::povray(std::ostream& os) {
    os << "cylinder { ";
    vector0.povray(os) << ", ";
    (vectorZ * height_).povray(os) << ", " << radius_ << std::endl;
    return povrayTail(*this, os);
}

// Builds a right-handed set of axes with d as the cylinder's z axis. For d = (1, 0, 0), u is (0,
// -1, 0) and v is (0, 0, -1), and u x v gives d again, so the shape is turned but not mirrored.
void GlutCylinder::set(const ZelVector& start, const ZelVector& end, double newRadius) {
    ZelVector d = end - start;
    height_ = d.length();
    radius_ = newRadius;
    if (height_ == 0.0) {
        // No axis to align to: keep the local axes and stand the empty cylinder at
        // start.
        transformation() = matrixTranslate(start);
        return;
    }
    d.normalize();
    // The reference must not be nearly parallel to d, or the cross product shrinks towards zero
    // and the division by its length fails. Up to |z| = 0.8 the product with z has a length of at
    // least 0.6; above that, the product with y is longer than 0.8.
    const ZelVector& reference = std::fabs(d.z()) > 0.8 ? vectorY : vectorZ;
    ZelVector u = cross(d, reference);
    ZelVector v = cross(d, u);
    // Both need scaling: d has length 1, but u is shorter unless d is at right angles to the
    // reference, and v has the same length as u.
    u = u / u.length();
    v = v / v.length();
    transformation() = matrixFromAxes(u, v, d) * matrixTranslate(start);
}

GlutCube::GlutCube(bool solid, double size) : ZelShape(solid), size_(size) {}

GlutCube::~GlutCube() = default;

void GlutCube::draw() {
    drawPlaced(*this, [this] {
        if (solid())
            glutSolidCube(size_);
        else
            glutWireCube(size_);
    });
}

double GlutCube::volume() {
    return boxVolume(size_, size_, size_);
}

void GlutCube::boundingBox(ZelBoundingBox& box) {
    boxAround(*this, corners(size_ / 2.0), box);
}

bool GlutCube::povray(std::ostream& os) {
    os << "box { ";
    (vector1 * size_ * 0.5).povray(os) << ", ";
    (vector1 * size_ * -0.5).povray(os) << std::endl;
    return povrayTail(*this, os);
}

// The edge length becomes 1 so that the scaling alone carries the extents. Corners (0, 0, 0) and
// (2, 4, 6) give the centre (1, 2, 3) and the scale (2, 4, 6).
void GlutCube::set(const ZelVector& min, const ZelVector& max) {
    size_ = 1.0;
    const ZelVector centre = (min + max) * 0.5;
    ZelVector extent = max - min;
    // Swapped corners give negative differences, which would mirror the cube.
    extent.abs();
    transformation() = matrixScale(extent) * matrixTranslate(centre);
}

GlutCone::GlutCone(bool solid, double base, double height, int slices, int stacks)
    : ZelShape(solid), base_(base), height_(height), slices_(slices), stacks_(stacks) {}

GlutCone::~GlutCone() = default;

void GlutCone::draw() {
    drawPlaced(*this, [this] {
        if (solid())
            glutSolidCone(base_, height_, slices_, stacks_);
        else
            glutWireCone(base_, height_, slices_, stacks_);
    });
}

double GlutCone::volume() {
    return coneVolume(base_, height_);
}

// Four corners around the base and the apex are enough, and they fit a tilted cone more closely
// than a full box of eight corners.
void GlutCone::boundingBox(ZelBoundingBox& box) {
    std::vector<ZelVector> points;
    for (double x : {-base_, base_})
        for (double y : {-base_, base_})
            points.emplace_back(x, y, 0.0);
    points.emplace_back(0.0, 0.0, height_);
    boxAround(*this, points, box);
}

GlutTorus::GlutTorus(bool solid, double innerRadius, double outerRadius, int sides, int rings)
    : ZelShape(solid), innerRadius_(innerRadius), outerRadius_(outerRadius), sides_(sides),
      rings_(rings) {}

GlutTorus::~GlutTorus() = default;

// In GLUT the inner radius is that of the tube and the outer one runs from the centre to the
// middle of the tube: 1 and 3 make a ring reaching from 2 to 4 around the axis.
void GlutTorus::draw() {
    drawPlaced(*this, [this] {
        if (solid())
            glutSolidTorus(innerRadius_, outerRadius_, sides_, rings_);
        else
            glutWireTorus(innerRadius_, outerRadius_, sides_, rings_);
    });
}

GlutDodecahedron::GlutDodecahedron(bool solid) : ZelShape(solid) {}

GlutDodecahedron::~GlutDodecahedron() = default;

// GLUT draws this solid and the next three at a fixed size, so only the transformation can scale
// them.
void GlutDodecahedron::draw() {
    drawPlaced(*this, [this] { solid() ? glutSolidDodecahedron() : glutWireDodecahedron(); });
}

GlutOctahedron::GlutOctahedron(bool solid) : ZelShape(solid) {}

GlutOctahedron::~GlutOctahedron() = default;

void GlutOctahedron::draw() {
    drawPlaced(*this, [this] { solid() ? glutSolidOctahedron() : glutWireOctahedron(); });
}

GlutTetrahedron::GlutTetrahedron(bool solid) : ZelShape(solid) {}

GlutTetrahedron::~GlutTetrahedron() = default;

void GlutTetrahedron::draw() {
    drawPlaced(*this, [this] { solid() ? glutSolidTetrahedron() : glutWireTetrahedron(); });
}

GlutIcosahedron::GlutIcosahedron(bool solid) : ZelShape(solid) {}

GlutIcosahedron::~GlutIcosahedron() = default;

void GlutIcosahedron::draw() {
    drawPlaced(*this, [this] { solid() ? glutSolidIcosahedron() : glutWireIcosahedron(); });
}

GlutTeapot::GlutTeapot(bool solid, double size) : ZelShape(solid), size_(size) {}

GlutTeapot::~GlutTeapot() = default;

// The GLUT teapot stands upright along y, unlike the cylinder and cone, which stand along z.
void GlutTeapot::draw() {
    drawPlaced(*this, [this] {
        if (solid())
            glutSolidTeapot(size_);
        else
            glutWireTeapot(size_);
    });
}
