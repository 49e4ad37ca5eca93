// Rendering layer: a shape that covers the current viewport with a texture, tiled at the
// image's own pixel size or once at the lower-left corner (the demos' backgrounds).
#pragma once

#include "render/ZelTexture.h"
#include "scene/ZelShape.h"

class ZelTextureViewport : public ZelShape {
public:
    // The texture is not owned and must outlive the shape.
    ZelTextureViewport(ZelTexture* texture, bool tile, bool blend);
    ~ZelTextureViewport() override;

    // Ignores the visible flag and the transformation; leaves the blend function set.
    void draw() override;

private:
    ZelTexture* texture_;
    bool tile_;
    bool blend_;
};
