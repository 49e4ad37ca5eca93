// An examiner window that logs its view after every change, its idle flag and
// cursor at every button event, and answers a few digit keys, so the end-to-end
// tests can check the examiner's mouse and key handling from outside. The first
// argument picks a scenario; see applicationMain.
#include "app/ApplicationMain.h"
#include "app/GlutWindowExaminer.h"
#include "tests/programs/ProbeLog.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <string>

namespace {

std::string text(const ZelMatrix& m) {
    std::string line;
    char number[32];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(number, sizeof number, " %.17g", m[i]);
        line += number;
    }
    return line;
}

class ExaminerProbe : public GlutWindowExaminer {
public:
    ExaminerProbe(bool fixedCenter)
        : GlutWindowExaminer("examiner probe", 400, 400, 30, 30,
                             GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH),
          fixedCenter_(fixedCenter) {}
    ~ExaminerProbe() override { probeLog("deleted"); }

    void opened() override {
        probeLog("opened");
        GlutWindowExaminer::opened();
    }
    void display() override {
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void idle() override { ++idles_; }
    void viewChanged(const ZelMatrix& view, const ZelMatrix& inverse) override {
        probeLog("view%s", text(view).c_str());
        probeLog("inverse%s", text(inverse).c_str());
        probeLog("cursor %d", getCursor());
    }
    ZelVector rotationCenter(int x, int y, const ZelVector& position, const ZelMatrix& view,
                             const ZelMatrix& inverse) override {
        if (!fixedCenter_)
            return GlutWindowExaminer::rotationCenter(x, y, position, view, inverse);
        return ZelVector(0.5, 0.25, 0.0);
    }
    void mouse(int button, int state, int x, int y) override {
        GlutWindowExaminer::mouse(button, state, x, y);
        probeLog("mouse %d %d idle=%d cursor=%d", button, state, getIdle(), getCursor());
    }
    void keyboard(unsigned char key, int x, int y) override {
        switch (key) {
        case '1':
            zoomEnabled() = !zoomEnabled();
            break;
        case '2':
            panEnabled() = !panEnabled();
            break;
        case '3':
            rotateEnabled() = !rotateEnabled();
            break;
        case '4':
            setIdle(!getIdle());
            break;
        case '5':
            probeLog("idles %d", idles_);
            idles_ = 0;
            break;
        case '6':
            probeLog("cursor %d", getCursor());
            break;
        case '0':
            // A marker the tests wait for: every event before it has been handled.
            probeLog("mark %d", ++marks_);
            break;
        default:
            probeLog("key %d", key);
            GlutWindowExaminer::keyboard(key, x, y);
        }
    }
    void closed() override {
        probeLog("closed");
        GlutWindowExaminer::closed();
    }

private:
    bool fixedCenter_;
    int idles_ = 0;
    int marks_ = 0;
};

} // namespace

// Scenarios: (none) the button scheme; "scheme1" the right-button scheme;
// "center" zoom and rotation about (0.5, 0.25, 0) instead of the origin.
bool applicationMain(const std::vector<std::string>& arguments) {
    const std::string scenario = arguments.size() > 1 ? arguments[1] : "";
    ExaminerProbe* window = new ExaminerProbe(scenario == "center");
    if (scenario == "scheme1")
        window->mouseMode() = GlutWindowExaminer::rightButtonScheme;
    window->open();
    return true;
}
