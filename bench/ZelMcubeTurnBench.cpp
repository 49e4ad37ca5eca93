// zelMcube turning: starts the program on an Xvfb of its own, presses Space and measures, over a
// few seconds, the ticks it shows a second (its buffer swaps, counted by the swap counter loaded
// into it) and the processor time it uses (all its threads, the renderer's included), against
// its 16 ms tick and one core. Usage: zelmcube_turn_bench [seconds]
#include "bench/BenchFigures.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFiles.h"
#include "tests/support/VirtualDisplay.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

constexpr double tickMs = 16.0;

std::uint64_t swapsSoFar(const std::string& path) {
    const std::string bytes = readFile(path);
    std::uint64_t swaps = 0;
    if (bytes.size() >= sizeof swaps)
        std::memcpy(&swaps, bytes.data(), sizeof swaps);
    return swaps;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    VirtualDisplay display;
    if (!display.ready()) {
        std::fprintf(stderr, "zelmcube_turn_bench: Xvfb did not start\n");
        return 1;
    }
    TempDir counts;
    const std::string countFile = counts.file("swaps");
    // Only the program gets the counter: ProgramRun starts it in its constructor.
    setenv("LD_PRELOAD", ZEL_SWAP_COUNTER, 1);
    setenv("ZEL_SWAP_COUNT_FILE", countFile.c_str(), 1);
    ProgramRun mcube(display, "zelMcube");
    unsetenv("LD_PRELOAD");
    unsetenv("ZEL_SWAP_COUNT_FILE");
    if (mcube.waitForWindow("ZEL Marching Cubes Demo") == 0) {
        std::fprintf(stderr, "zelmcube_turn_bench: no zelMcube window appeared\n");
        return 1;
    }
    // Space counts once the window has opened, which prints the OpenGL report.
    mcube.waitForOutput("Stencil buffer");
    mcube.key("space");
    // Let the turn settle before measuring.
    std::this_thread::sleep_for(std::chrono::seconds(1));

    const double wallStart = nowMs();
    const double cpuStart = mcube.cpuSeconds();
    const std::uint64_t swapsStart = swapsSoFar(countFile);
    std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
    const double wall = (nowMs() - wallStart) / 1000.0;
    const double cpu = mcube.cpuSeconds() - cpuStart;
    const std::uint64_t swaps = swapsSoFar(countFile) - swapsStart;
    const bool stillRunning = mcube.running();
    mcube.key("Escape");
    mcube.waitExit(5);
    if (!stillRunning || swaps == 0) {
        std::fprintf(stderr, "zelmcube_turn_bench: zelMcube did not turn (%s)\n",
                     stillRunning ? "no frames counted" : "it ended");
        return 1;
    }

    const double ticksPerSecond = swaps / wall;
    const double goalTicks = 1000.0 / tickMs;
    const double cores = cpu / wall;
    std::printf("zelMcube turning, 400 x 400 window, %.1f s measured\n", wall);
    std::printf("%-22s %10s %10s %8s\n", "", "measured", "goal", "ratio");
    std::printf("%-22s %10.1f %10.1f %8.2f   (a %.0f ms tick; frames %.2f ms apart)\n",
                "ticks per second", ticksPerSecond, goalTicks, ticksPerSecond / goalTicks, tickMs,
                1000.0 / ticksPerSecond);
    std::printf("%-22s %10.2f %10.2f %8.2f   (%.2f ms of CPU a frame)\n", "cores in use", cores,
                1.0, cores, cpu * 1000.0 / swaps);
    return 0;
}
