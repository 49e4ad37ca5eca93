// Scene layer: the scene-graph node, a shape that is also an ordered list of shared shapes.
// It draws its members inside its own transformation and colour, measures their union, writes
// them as one POV-Ray union and purges the members that have finished. Null entries are skipped.
#pragma once

#include "scene/ReferenceCountPtr.h"
#include "scene/ZelShape.h"

#include <vector>

class ZelShapes : public ZelShape, public std::vector<ReferenceCountPtr<ZelShape>> {
public:
    ZelShapes();
    ~ZelShapes() override;

    // Nothing while invisible.
    void draw() override;
    // The union of the members' boxes, without the container's own transformation.
    void boundingBox(ZelBoundingBox& box) override;
    std::string description() override;
    bool povray(std::ostream& os) override;
    // Drops the finished members and purges the others.
    void purge() override;
};
