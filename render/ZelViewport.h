// Rendering layer: a window-pixel rectangle in the order of GL_VIEWPORT, read from and applied
// to OpenGL, aligned inside another rectangle, shrunk by a margin and drawn.
#pragma once

// Alignment modes shared with the 2-D overlays; other values leave a position unchanged.
using ZelHorizontalAlignment = int; // 0 left, 1 centre, 2 right
using ZelVerticalAlignment = int;   // 0 top, 1 centre, 2 bottom

class ZelViewport {
public:
    explicit ZelViewport(bool fetch = false);
    ZelViewport(int x, int y, int width, int height);

    ZelViewport& operator=(const ZelViewport& other) = default;
    ZelViewport(const ZelViewport& other) = default;
    bool operator!=(const ZelViewport& other) const;

    int& x() { return x_; }
    int& y() { return y_; }
    int& width() { return width_; }
    int& height() { return height_; }
    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return width_; }
    int height() const { return height_; }

    bool valid() const;
    void fetch();
    void set() const;
    void resize(int width, int height);
    int pixels() const { return width_ * height_; }

    bool alignHorizontal(const int& mode, const ZelViewport& within);
    bool alignVertical(const int& mode, const ZelViewport& within);
    bool shrink(int margin);

    // Both draw at the origin of the current coordinates, ignoring x and y.
    void drawQuad() const;
    void drawOutline() const;

private:
    // Consecutive, so that glGetIntegerv(GL_VIEWPORT) fills them directly.
    int x_ = 0;
    int y_ = 0;
    int width_ = 0;
    int height_ = 0;
};
