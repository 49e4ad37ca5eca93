// A window that draws a known picture into all three buffers, so the end-to-end tests can
// check its screenshots pixel by pixel. Keys m, n and b send the three capture commands; u moves
// the process into the folder "away" and w back. With the argument "two" a second window opens.
#include "app/ApplicationMain.h"
#include "app/GlutWindow.h"

#include <GL/freeglut.h>

#include <climits>
#include <cstdio>
#include <unistd.h>

namespace {

constexpr int pictureWidth = 64;
constexpr int pictureHeight = 48;

char startFolder[PATH_MAX];

void say(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

class CaptureWindow : public GlutWindow {
public:
    CaptureWindow(const char* title, int x, bool plain)
        : GlutWindow(title, pictureWidth, pictureHeight, x, 0,
                     GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH | GLUT_STENCIL),
          plain_(plain) {}

    // Colour bands of 16 columns (red, green, blue, white below; black, yellow, cyan, magenta
    // above). Below, the depth of column x lies halfway inside grey step 4x, above it is 1;
    // the stencil of column x is x below and 100 + x above.
    void display() override {
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.5f, 0.25f, 0.75f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        if (plain_) {
            report();
            return;
        }
        static const float bands[8][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1},
                                          {0, 0, 0}, {1, 1, 0}, {0, 1, 1}, {1, 0, 1}};
        const int half = pictureHeight / 2;
        glEnable(GL_SCISSOR_TEST);
        for (int band = 0; band < 8; ++band) {
            glScissor(band % 4 * 16, band / 4 * half, 16, half);
            glClearColor(bands[band][0], bands[band][1], bands[band][2], 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (int x = 0; x < pictureWidth; ++x) {
            glScissor(x, 0, 1, half);
            glClearDepth((4 * x + 0.5) / 255 * (4294960384.0 / 4294967295.0));
            glClearStencil(x);
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            glScissor(x, half, 1, pictureHeight - half);
            glClearDepth(1);
            glClearStencil(100 + x);
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        report();
    }

    void keyboard(unsigned char key, int x, int y) override {
        switch (key) {
        case 'm':
            menu(MENU_CAPTURE_RGB);
            break;
        case 'n':
            menu(MENU_CAPTURE_STENCIL);
            break;
        case 'b':
            menu(MENU_CAPTURE_DEPTH);
            break;
        case 'u':
            say(chdir("away") == 0 ? "away" : "stayed");
            break;
        case 'w':
            say(chdir(startFolder) == 0 ? "back" : "lost");
            break;
        default:
            GlutWindow::keyboard(key, x, y);
        }
    }

private:
    void report() {
        if (!shown_) {
            shown_ = true;
            say(plain_ ? "plain ready" : "picture ready");
        }
    }

    bool plain_;
    bool shown_ = false;
};

} // namespace

bool applicationMain(const std::vector<std::string>& arguments) {
    if (getcwd(startFolder, sizeof startFolder) == nullptr)
        return false;
    (new CaptureWindow("capture probe", 0, false))->open();
    if (arguments.size() > 1 && arguments[1] == "two")
        (new CaptureWindow("capture probe plain", 200, true))->open();
    return true;
}
