// The texture program's window: a cube with a texture of its own on each face, tilted towards
// the viewer and turning about its own Y axis at 30 degrees per second of wall time, in front of
// a tiled background. The model-view matrix is the cube's only orientation state.
#pragma once

#include "app/GlutWindow.h"
#include "foundation/ZelMatrix.h"
#include "foundation/ZelStopwatch.h"
#include "render/ZelTexture.h"
#include "render/ZelTextureViewport.h"

class TexturingDemoWindow : public GlutWindow {
public:
    TexturingDemoWindow(int width, int height, int x, int y, unsigned displayMode);
    ~TexturingDemoWindow() override;

    // Sets up the model-view matrix (half size, tilted 45 degrees about X), loads the textures
    // and starts the idle turning; needs the window's context current.
    void opened() override;
    void closed() override;
    void display() override;
    // Turns the cube by the wall time since the last turn.
    void idle() override;
    // Keeps the cube square: the projection spans width / height across and 2 high.
    void reshape(int width, int height) override;

private:
    // 0 to 5 the cube faces +Z, -X, +X, +Y, -Z, -Y as the images come; 6 the background.
    ZelTexture texture[7];
    ZelTextureViewport background;
    ZelStopwatch stopwatch;
};

// The face at z = 1 facing +Z, moved by the matrix: one quad with the whole texture.
void drawTexturedFace(ZelTexture& texture, const ZelMatrix& matrix);
