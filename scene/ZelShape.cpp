/*
 * Supplies the answers of a shape that overrides nothing: no volume, no point inside, an undefined
 * box and no POV-Ray output. Containers can therefore call these on a member without knowing its
 * type. intersects goes through the virtual boundingBox, so a shape that overrides just that one
 * already takes part in overlap tests.
 */
#include "scene/ZelShape.h"

ZelShape::ZelShape(bool solid) : solid_(solid) {}

ZelShape::~ZelShape() {}

double ZelShape::volume() {
    return 0.0;
}

bool ZelShape::inside(const ZelVector&) {
    return false;
}

void ZelShape::boundingBox(ZelBoundingBox& box) {
    box.reset();
}

bool ZelShape::intersects(const ZelShape& other) {
    ZelBoundingBox mine;
    boundingBox(mine);
    if (!mine.defined()) {
        return false;
    }
    ZelBoundingBox theirs;
    // Measuring changes no shape; the interface just predates const.
    const_cast<ZelShape&>(other).boundingBox(theirs);
    if (!theirs.defined()) {
        return false;
    }
    return mine.intersects(theirs);
}

std::string ZelShape::description() {
    return name_;
}

ReferenceCountPtr<ZelField> ZelShape::settings() {
    ZelFields* group = new ZelFields(name_);
    group->add(visible_, "visible");
    group->add(solid_, "solid");
    group->add(name_, "name");
    group->add(color_, "color");
    group->add(transformation_, "transformation");
    return ReferenceCountPtr<ZelField>(group);
}

bool ZelShape::povray(std::ostream&) {
    return false;
}

void ZelShape::purge() {}

void ZelShape::applyColor() {
    // When the shape inherits, the colour issued last stays current.
    if (!inheritColor_) {
        color_.glColor();
    }
}

void ZelShape::transformPoints(std::vector<ZelVector>& points) {
    for (ZelVector& point : points) {
        // Overwrites the caller's points, so a second call moves them again.
        point = transformation_ * point;
    }
}
