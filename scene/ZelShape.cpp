#include "scene/ZelShape.h"

ZelShape::ZelShape(bool solid) : isSolid(solid) {}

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
    return shapeName;
}

ReferenceCountPtr<ZelField> ZelShape::settings() {
    ZelFields* group = new ZelFields(shapeName);
    group->add(isVisible, "visible");
    group->add(isSolid, "solid");
    group->add(shapeName, "name");
    group->add(shapeColor, "color");
    group->add(shapeTransformation, "transformation");
    return ReferenceCountPtr<ZelField>(group);
}

bool ZelShape::povray(std::ostream&) {
    return false;
}

void ZelShape::purge() {}

void ZelShape::applyColor() {
    if (!inheritsColor) {
        shapeColor.glColor();
    }
}

void ZelShape::transformPoints(std::vector<ZelVector>& points) {
    for (ZelVector& point : points) {
        point = shapeTransformation * point;
    }
}
