/*
 * Builds a scene of bolts, stars and a translucent globe when the window opens, then redraws it
 * each frame with the bolts turned at random. The bolts are shared by two lists, so a turn applied
 * through one is seen when the other is drawn. Colour interpolators sit in the scene list beside
 * the shapes they act on, which makes the order of insertion matter. A key that closes the window
 * only appends a fade and a robot to the scene, and display must keep running for them to take
 * effect. Nothing can be displayed before opened has filled the lists.
 */
#include "demos/plasma/PlasmaDemoWindow.h"

#include "app/GlutRobot.h"
#include "app/GlutShapes.h"
#include "demos/plasma/PlasmaBolts.h"
#include "foundation/NamedColors.h"
#include "render/LitSceneState.h"
#include "render/ZelLight.h"
#include "render/ZelMaterial.h"
#include "scene/ZelBlend.h"
#include "scene/ZelInterpolator.h"
#include "scene/ZelStarField.h"

#include <GL/glut.h>

#include <cstdlib>

namespace {

const int boltCount = 30;

// A colour interpolator from transparent to opaque black or back, over one second.
ZelInterpolatorColor* newFade(ZelColor& target, double fromAlpha, double toAlpha) {
    ZelInterpolatorColor* fader = new ZelInterpolatorColor(target);
    // Both keys are black, so only the opacity changes during the fade.
    fader->map().insert(0.0, ZelColor(0.0, 0.0, 0.0, fromAlpha));
    fader->map().insert(1.0, ZelColor(0.0, 0.0, 0.0, toAlpha));
    fader->start(1.0, false);
    return fader;
}

void setLight(GLenum number, const ZelVector& position) {
    ZelLight light(number, false);
    light.ambient() = ZelColor(0.1, 0.1, 0.1, 1.0);
    light.specular() = ZelColor(1.0, 1.0, 1.0, 0.0);
    light.position() = position;
    light.linearAttenuation() = 0.05f;
    light.enabled() = true;
    light.set();
}

} // namespace

PlasmaDemoWindow::PlasmaDemoWindow(int width, int height, int x, int y)
    : GlutWindowExaminer("ZEL Plasma Demo", width, height, x, y, GLUT_DOUBLE | GLUT_DEPTH) {}

PlasmaDemoWindow::~PlasmaDemoWindow() = default;

void PlasmaDemoWindow::opened() {
    enableLitSceneState();
    black.glClearColor();

    // Set under the identity, so the lights stay fixed relative to the viewer.
    setLight(GL_LIGHT0, ZelVector(8.0, 2.0, 8.0));
    setLight(GL_LIGHT1, ZelVector(-8.0, 2.0, 8.0));

    ZelMaterial material(GL_FRONT_AND_BACK, false);
    material.ambient() = ZelColor(0.1, 0.1, 0.1, 1.0);
    material.diffuse() = ZelColor(0.9, 0.9, 0.9, 1.0);
    material.specular() = ZelColor(0.6, 0.6, 0.6, 1.0);
    material.shininess() = 40.0f;
    material.set();

    applyLitSceneModel(0.2f, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_LIGHTING);
    // Fragments of equal depth pass, so a later shape can draw over an earlier one at the same
    // depth; the default GL_LESS would reject it.
    glDepthFunc(GL_LEQUAL);

    setTick(20);

    // An orthographic projection may have a negative near plane. It keeps the near half of the
    // globe from being cut off: the radius of 1.01, scaled by 0.95 below, reaches about 0.96
    // towards the viewer.
    ortho.nearPlane() = -1.1;
    ortho.farPlane() = 4.0;
    ortho.set();
    viewMatrix = matrixScale(0.95);

    // The shared generators are drawn in this order: rotations, bolts, stars.
    addJitterRotations(jitter, boltCount);
    addBolts(bolts, boltCount, 1.0, 1.0);
    for (const ReferenceCountPtr<ZelShape>& bolt : bolts)
        scene.push_back(bolt);
    scene.push_back(ReferenceCountPtr<ZelShape>(new ZelStarField(150, 5)));
    // Added after the bolts and stars, because the globe's blending adds to colours that must
    // already be in the frame buffer.
    addGlobe(scene);

    fade = new ZelFadeViewport;
    // Holds the viewport by reference count from here on; the plain pointer in fade does not keep
    // it alive.
    ReferenceCountPtr<ZelShape> fadeShape(fade);
    scene.push_back(ReferenceCountPtr<ZelShape>(newFade(fade->color(), 1.0, 0.0)));
    // Comes after its interpolator and last of all, so that the black layer covers everything
    // drawn before it.
    scene.push_back(fadeShape);
}

void PlasmaDemoWindow::closed() {
    jitter.clear();
    bolts.clear();
    scene.clear();
    // The scene held the viewport, so the pointer must not outlive the clearing; keyboard takes
    // null to mean that there is nothing to fade.
    fade = nullptr;
}

void PlasmaDemoWindow::display() {
    for (const ReferenceCountPtr<ZelShape>& bolt : bolts) {
        // Each bolt picks one of the 30 rotations on its own, so two bolts may get the same one in
        // a frame. The modulo needs a non-empty list, which opened provides.
        const ZelMatrix& turn = jitter[std::rand() % jitter.size()];
        // Multiplies onto the orientation left by the previous frame, so the turns accumulate and
        // a bolt is not limited to 30 directions.
        bolt->transformation() *= turn;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    scene.draw();
    scene.purge();
}

void PlasmaDemoWindow::keyboard(unsigned char key, int x, int y) {
    if (key == escapeKey || key == 'q') {
        if (fade == nullptr)
            return;
        // Kept in a named reference because two holders need the same interpolator: the scene that
        // runs it and the robot that waits for it.
        ReferenceCountPtr<ZelShape> fadeOut(newFade(fade->color(), 0.0, 1.0));
        scene.push_back(fadeOut);
        // The robot closes the window in the frame in which the fade-out finishes.
        scene.push_back(ReferenceCountPtr<ZelShape>(new GlutRobot(fadeOut, this, MENU_CLOSE)));
        return;
    }
    GlutWindowExaminer::keyboard(key, x, y);
}

void addGlobe(ZelShapes& scene) {
    GlutCylinder* rod = new GlutCylinder(true, 1.0, 1.0, 15, 10, 5);
    rod->color() = grey;
    rod->set(vector0, -vectorY, 0.02);
    scene.push_back(ReferenceCountPtr<ZelShape>(rod));

    GlutSphere* electrode = new GlutSphere(true, 1.0, 15, 15);
    electrode->color() = grey;
    electrode->set(vector0, 0.04);
    scene.push_back(ReferenceCountPtr<ZelShape>(electrode));

    // Just outside the unit-length bolts.
    GlutSphere* globe = new GlutSphere(true, 1.01, 40, 40);
    ZelInterpolatorColor* cycle = new ZelInterpolatorColor(globe->color());
    // Two keys of the same colour 0.9 apart hold it steady, and the gap of 0.1 to the next pair is
    // the transition. The first and last keys are both blue, so the cycle repeats without a jump.
    const struct {
        double time;
        const ZelColor& color;
    } keys[] = {{0.0, blue},   {0.9, blue},   {1.0, red},  {1.9, red},  {2.0, green}, {2.9, green},
                {3.0, orange}, {3.9, orange}, {4.0, pink}, {4.9, pink}, {5.0, blue}};
    for (const auto& key : keys)
        cycle->map().insert(key.time, ZelColor(key.color.rgb(), 0.5));
    // The key span 0 to 5 is spread over a minute: 10.8 s of each colour, 1.2 s to the next.
    cycle->start(60.0, true);
    scene.push_back(ReferenceCountPtr<ZelShape>(cycle));

    // Adds the globe's colour times its alpha to what is already there: at alpha 0.5 half of the
    // colour is added, and the bolts behind are tinted but not darkened.
    ZelBlend* glass = new ZelBlend(GL_SRC_ALPHA, GL_ONE);
    glass->push_back(ReferenceCountPtr<ZelShape>(globe));
    scene.push_back(ReferenceCountPtr<ZelShape>(glass));
}
