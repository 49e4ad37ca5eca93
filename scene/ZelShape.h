// Scene layer: the base of everything drawable. A shape carries a transformation, a colour,
// solid and visible flags, a name and the inherit-colour and finished flags; containers draw,
// measure, describe, write and purge shapes through its virtual interface.
#pragma once

#include "foundation/ZelBoundingBox.h"
#include "foundation/ZelColor.h"
#include "foundation/ZelMatrix.h"
#include "foundation/ZelVector.h"
#include "scene/ReferenceCountPtr.h"
#include "scene/ZelField.h"

#include <ostream>
#include <string>
#include <vector>

class ZelShape {
public:
    explicit ZelShape(bool solid);
    virtual ~ZelShape();

    virtual void draw() = 0;
    virtual double volume();
    virtual bool inside(const ZelVector& point);
    // Leaves the box undefined: the shape has no extent of its own.
    virtual void boundingBox(ZelBoundingBox& box);
    // Overlap of the two bounding boxes; false when either is undefined.
    virtual bool intersects(const ZelShape& other);
    virtual std::string description();
    // A new group named after the shape: "visible", "solid", "name", "color",
    // "transformation". It binds the shape's members and must not outlive the shape.
    virtual ReferenceCountPtr<ZelField> settings();
    // False and nothing written: the shape has no POV-Ray form.
    virtual bool povray(std::ostream& os);
    virtual void purge();

    ZelMatrix& transformation() { return transformation_; }
    ZelColor& color() { return color_; }
    bool& solid() { return solid_; }
    bool& visible() { return visible_; }
    std::string& name() { return name_; }
    bool& inheritColor() { return inheritColor_; }
    bool& finished() { return finished_; }

    // Issues the colour to OpenGL unless the shape inherits the current one.
    void applyColor();
    // Moves every point by the transformation (dividing by w).
    void transformPoints(std::vector<ZelVector>& points);

private:
    ZelMatrix transformation_;
    ZelColor color_;
    bool solid_;
    bool visible_ = true;
    std::string name_;
    bool inheritColor_ = false;
    bool finished_ = false;
};
