// Scene layer: a shape container whose members are drawn with OpenGL blending on, with the
// blend factors given at construction; the blend state is restored afterwards.
#pragma once

#include "scene/ZelShapes.h"

#include <GL/gl.h>

class ZelBlend : public ZelShapes {
public:
    ZelBlend(GLenum source, GLenum destination);
    ~ZelBlend() override;

    void draw() override;

    GLenum& source() { return source_; }
    GLenum& destination() { return destination_; }

private:
    GLenum source_;
    GLenum destination_;
};
