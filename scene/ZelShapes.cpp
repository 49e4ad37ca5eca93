/*
 * Passes each operation on to the members in list order. The order matters for draw: a member that
 * writes what another one reads, as an interpolator does, must stand before it to take effect in
 * the same frame.
 */
#include "scene/ZelShapes.h"

#include <GL/gl.h>

#include <cstdio>

ZelShapes::ZelShapes() : ZelShape(true) {
    reserve(3);
}

ZelShapes::~ZelShapes() {}

void ZelShapes::draw() {
    if (!visible()) {
        return;
    }
    glPushMatrix();
    // Issued before the members, so that a member that inherits its colour can pick it up.
    applyColor();
    transformation().glMultMatrix();
    for (ReferenceCountPtr<ZelShape>& member : *this) {
        if (member.get() != nullptr) {
            member->draw();
        }
    }
    glPopMatrix();
}

void ZelShapes::boundingBox(ZelBoundingBox& box) {
    box.reset();
    for (ReferenceCountPtr<ZelShape>& member : *this) {
        if (member.get() != nullptr) {
            ZelBoundingBox memberBox;
            member->boundingBox(memberBox);
            box += memberBox;
        }
    }
}

std::string ZelShapes::description() {
    char text[64];
    std::snprintf(text, sizeof text, "Shape container with %d elements.", static_cast<int>(size()));
    return text;
}

bool ZelShapes::povray(std::ostream& os) {
    os << "union { " << std::endl;
    for (ReferenceCountPtr<ZelShape>& member : *this) {
        if (member.get() != nullptr) {
            member->povray(os);
        }
    }
    // Written after the members but inside the braces, so it applies to the union as a whole.
    transformation().povray(os) << std::endl;
    os << "}" << std::endl;
    return true;
}

void ZelShapes::purge() {
    std::size_t i = 0;
    while (i < size()) {
        ZelShape* member = (*this)[i].get();
        if (member == nullptr) {
            ++i;
        } else if (member->finished()) {
            // Erasing moves the next member to index i, so i stays put: if members 0 and 1 have
            // both finished, both are erased at index 0.
            erase(begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            member->purge();
            ++i;
        }
    }
}
