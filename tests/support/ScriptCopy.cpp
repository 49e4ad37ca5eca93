#include "tests/support/ScriptCopy.h"

#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef ZEL_SOURCE_DIR
#define ZEL_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

ScriptCopy::ScriptCopy(const std::vector<std::string>& files) {
    if (copy_.path().empty() || logs_.path().empty())
        return;
    std::error_code error;
    for (const std::string& name : files) {
        fs::create_directories(fs::path(copy_.file(name)).parent_path(), error);
        if (!fs::copy_file(std::string(ZEL_SOURCE_DIR) + "/" + name, copy_.file(name), error))
            return;
    }
    ready_ = true;
}

ScriptResult ScriptCopy::run(const std::string& script, const std::vector<std::string>& arguments,
                             const std::string& builtTree, double seconds) {
    ScriptResult result;
    const std::string outPath = logs_.file("stdout.txt");
    const std::string errPath = logs_.file("stderr.txt");
    std::vector<std::string> words{"/bin/bash", copy_.file(script)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const pid_t child = fork();
    if (child == 0) {
        const int input = open("/dev/null", O_RDONLY);
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(input, 0);
        dup2(out, 1);
        dup2(err, 2);
        unsetenv("DISPLAY");
        setenv("ZEL_RUN_BUILT_TREE", builtTree.c_str(), 1);
        setenv("GALLIUM_DRIVER", "llvmpipe", 1);
        // Its own process group, so that a stuck run can be ended with all it started.
        setpgid(0, 0);
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(seconds * 1000));
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            ADD_FAILURE() << script << " did not end";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = readFile(outPath);
    result.errors = readFile(errPath);
    return result;
}
