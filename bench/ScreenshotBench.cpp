// F9 on a 1920 x 1080 window: how long the window's loop is held up by the screenshot, from the
// key to the next event the loop handles (the picture drawn again, read, encoded and written),
// against the goal of 100 ms; and the size of the file against what libpng writes for the same
// picture with its default settings. Needs an X display of at least 1920 x 1080, for example
// Xvfb :N -screen 0 1920x1200x24; run it under the software renderer: GALLIUM_DRIVER=llvmpipe.
#include "app/GlutMaster.h"
#include "app/GlutWindow.h"
#include "bench/BenchFigures.h"
#include "bench/BenchScene.h"
#include "foundation/ImageEncoders.h"
#include "render/ZelFrameBuffer.h"

#include <GL/freeglut.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int windowWidth = 1920;
constexpr int windowHeight = 1080;
constexpr int rounds = 9;
constexpr double goalMs = 100;
constexpr unsigned char pressF9 = 1;
constexpr unsigned char nextEvent = 2;

void collect(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// What libpng writes for the picture when nothing is set but the header: 8-bit RGB, Adam7.
std::size_t libpngDefaultSize(const std::string& pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
        return 0;
    std::string file;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &file, collect, nullptr);
    png_set_IHDR(png, info, windowWidth, windowHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_bytep> rows(windowHeight);
    for (int i = 0; i < windowHeight; ++i)
        rows[i] = reinterpret_cast<png_bytep>(const_cast<char*>(pixels.data())) +
                  static_cast<std::size_t>(windowHeight - 1 - i) * windowWidth * 3;
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file.size();
}

long fileSize(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<long>(status.st_size) : -1;
}

class ScreenshotWindow : public GlutWindow {
public:
    explicit ScreenshotWindow(const std::string& folder)
        : GlutWindow("screenshot bench", windowWidth, windowHeight, 0, 0,
                     GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH | GLUT_STENCIL),
          folder_(folder) {}

    void opened() override { setTimer(500, pressF9); }

    void display() override { drawShadedTriangles(windowWidth, windowHeight); }

    void timer(unsigned char value) override {
        if (value == pressF9) {
            // The next event is due at once; it runs when the key's handler gives the loop back.
            start_ = nowMs();
            special(GLUT_KEY_F9, 0, 0);
            setTimer(0, nextEvent);
        } else if (value == nextEvent) {
            stalls_.add(nowMs() - start_);
            if (++done_ < rounds)
                setTimer(100, pressF9);
            else
                report();
        }
    }

private:
    // The steps of one screenshot timed apart, as the base window takes them.
    void timeSteps() {
        Figures drawing, reading, encoding;
        for (int i = 0; i < rounds; ++i) {
            const double start = nowMs();
            display();
            glFinish();
            const double drawn = nowMs();
            ZelFrameBufferRGB frame;
            const double read = nowMs();
            std::string png;
            writePng(png, windowWidth, windowHeight, frame.buffer());
            drawing.add(drawn - start);
            reading.add(read - drawn);
            encoding.add(nowMs() - read);
        }
        std::printf("of which, median ms: drawing %.1f, reading %.1f, encoding %.1f\n",
                    drawing.median(), reading.median(), encoding.median());
    }

    void report() {
        const std::string file = "00000000.png";
        const long size = fileSize(file);
        display();
        ZelFrameBufferRGB frame;
        const std::size_t reference = libpngDefaultSize(frame.buffer());
        const double median = stalls_.median(), best = stalls_.best();
        std::printf("F9 on a %d x %d window, %d screenshots\n", windowWidth, windowHeight, rounds);
        std::printf("%-30s %10s %10s %8s\n", "", "measured", "goal", "ratio");
        std::printf("%-30s %10.1f %10.1f %8.2f   (best %.1f ms)\n", "loop held up, median ms",
                    median, goalMs, median / goalMs, best);
        std::printf("%-30s %10ld %10zu %8.2f   (libpng's default settings; goal: ratio 1.3 "
                    "at most)\n",
                    "file bytes", size, reference,
                    reference > 0 ? static_cast<double>(size) / reference : 0.0);
        timeSteps();
        for (int i = 0; i < rounds; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "%08d.png", i);
            unlink(name);
        }
        rmdir(folder_.c_str());
        std::exit(0);
    }

    std::string folder_;
    Figures stalls_;
    double start_ = 0;
    int done_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "screenshot_bench: needs an X display of at least %d x %d\n",
                     windowWidth, windowHeight);
        return 2;
    }
    char folder[] = "/tmp/screenshot-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr || chdir(folder) != 0)
        return 1;
    GlutMaster::init(argc, argv);
    (new ScreenshotWindow(folder))->open();
    GlutMaster::mainLoop();
    return 1;
}
