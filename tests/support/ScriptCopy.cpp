#include "tests/support/ScriptCopy.h"

#include "tests/support/ProgramRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef ZEL_SOURCE_DIR
#define ZEL_SOURCE_DIR "."
#endif

namespace fs = std::filesystem;

namespace {

void setOrUnset(const char* name, const std::string& value) {
    if (value.empty())
        unsetenv(name);
    else
        setenv(name, value.c_str(), 1);
}

std::chrono::steady_clock::time_point after(double seconds) {
    return std::chrono::steady_clock::now() +
           std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

} // namespace

ScriptCopy::ScriptCopy(const std::vector<std::string>& files) {
    if (copy_.path().empty() || logs_.path().empty())
        return;
    std::error_code error;
    for (const std::string& name : files) {
        fs::create_directories(fs::path(copy_.file(name)).parent_path(), error);
        // With no copy options an existing target is an error, so a name listed twice also leaves
        // ready_ false.
        if (!fs::copy_file(std::string(ZEL_SOURCE_DIR) + "/" + name, copy_.file(name), error))
            return;
    }
    ready_ = true;
}

ScriptResult ScriptCopy::run(const std::string& script, const std::vector<std::string>& arguments,
                             const std::string& builtTree, double seconds) {
    ScriptSettings settings;
    settings.builtTree = builtTree;
    settings.seconds = seconds;
    return run(script, arguments, settings);
}

ScriptResult ScriptCopy::run(const std::string& script, const std::vector<std::string>& arguments,
                             const ScriptSettings& settings) {
    return finish(start(script, arguments, settings), script, after(settings.seconds));
}

std::vector<ScriptResult>
ScriptCopy::runTogether(const std::string& script,
                        const std::vector<std::vector<std::string>>& calls,
                        const ScriptSettings& settings) {
    std::vector<Started> started;
    for (const std::vector<std::string>& arguments : calls)
        started.push_back(start(script, arguments, settings));
    const auto end = after(settings.seconds);
    std::vector<ScriptResult> results;
    for (const Started& run : started)
        results.push_back(finish(run, script, end));
    return results;
}

ScriptCopy::Started ScriptCopy::start(const std::string& script,
                                      const std::vector<std::string>& arguments,
                                      const ScriptSettings& settings) {
    Started started;
    const std::string name = std::to_string(runs_++);
    started.outPath = logs_.file(name + ".out");
    started.errPath = logs_.file(name + ".err");
    std::vector<std::string> words{"/bin/bash", copy_.file(script)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const char* inherited = getenv("PATH");
    std::string path = inherited ? inherited : "/usr/bin:/bin";
    if (!settings.toolFolder.empty())
        path = settings.toolFolder + ":" + path;
    started.process = fork();
    if (started.process == 0) {
        const int input = open("/dev/null", O_RDONLY);
        const int out = open(started.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(started.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(input, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (!settings.folder.empty() && chdir(settings.folder.c_str()) != 0)
            _exit(126);
        setOrUnset("DISPLAY", settings.display);
        setOrUnset("ZEL_RUN_BUILT_TREE", settings.builtTree);
        setenv("PATH", path.c_str(), 1);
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
    return started;
}

ScriptResult ScriptCopy::finish(const Started& started, const std::string& script,
                                std::chrono::steady_clock::time_point end) {
    ScriptResult result;
    if (started.process < 0) {
        ADD_FAILURE() << script << " could not start";
        return result;
    }
    int status = 0;
    while (waitpid(started.process, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(-started.process, SIGKILL);
            waitpid(started.process, &status, 0);
            ADD_FAILURE() << script << " did not end";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.output = readFile(started.outPath);
    result.errors = readFile(started.errPath);
    return result;
}
