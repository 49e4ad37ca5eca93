// Loaded into a program with LD_PRELOAD by the benchmarks: counts the program's buffer swaps and
// keeps the count, as 8 bytes, at the start of the file that ZEL_SWAP_COUNT_FILE names.
#include <GL/freeglut.h>

#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

extern "C" void glutSwapBuffers() {
    using Swap = void (*)();
    static const Swap swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    static const char* const path = std::getenv("ZEL_SWAP_COUNT_FILE");
    static const int file = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    static std::uint64_t swaps = 0;
    if (swap)
        swap();
    ++swaps;
    if (file >= 0) {
        // Nothing to do when it fails: the benchmark then reads too few swaps.
        const ssize_t written = pwrite(file, &swaps, sizeof swaps, 0);
        (void)written;
    }
}
