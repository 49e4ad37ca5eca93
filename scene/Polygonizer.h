// Marching-cubes polygoniser for implicit surfaces f(x, y, z) = 0 and five sample surfaces.
// Scene layer: sends polygons straight to OpenGL (normally into an open display list).
#pragma once

// The surface is where the function returns 0; negative is inside, positive outside.
typedef float (*ZelSurfaceFunction)(float x, float y, float z);

// Receives the polygons call by call, exactly as OpenGL would get them: begin, an optional
// normal, the vertices, end. The OpenGL form is the default; others record or count.
class SurfacePolygonOutput {
public:
    virtual ~SurfacePolygonOutput() = default;
    virtual void begin() = 0;
    virtual void normal(float x, float y, float z) = 0;
    virtual void vertex(float x, float y, float z) = 0;
    virtual void end() = 0;
};

// Samples f on (nx + 1) x (ny + 1) x (nz + 1) grid points from corner B (index 0) to corner A
// (index n) and emits the polygons of f = 0 as GL_POLYGON with one unnormalised normal each.
// Returns 1, or 0 when the sample storage cannot be allocated (nothing is drawn then).
// Not reentrant: f must not call it.
int polygonizeSurface(ZelSurfaceFunction f, float ax, float ay, float az, float bx, float by,
                      float bz, int nx, int ny, int nz);
int polygonizeSurface(ZelSurfaceFunction f, float ax, float ay, float az, float bx, float by,
                      float bz, int nx, int ny, int nz, SurfacePolygonOutput& output);

// Sample surfaces, meant for the cube from (-1, -1, -1) to (1, 1, 1).
float implicitSphere(float x, float y, float z);
float implicitHeart(float x, float y, float z);
float implicitKlein(float x, float y, float z);
float implicitSss(float x, float y, float z);
float implicitWave(float x, float y, float z);
