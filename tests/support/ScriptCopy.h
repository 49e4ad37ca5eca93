// Scripts of the source tree copied into a folder of their own and run there, by default as on a
// machine without a screen: DISPLAY unset and ZEL_RUN_BUILT_TREE naming a built tree, so that they
// neither set up nor build, and whatever they write lands in the copy.
#pragma once

#include "tests/support/TestFiles.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

struct ScriptResult {
    int status = -1;
    std::string output;
    std::string errors;
};

// How a script of the copy runs.
struct ScriptSettings {
    // ZEL_RUN_BUILT_TREE; empty leaves it unset, and the script sets up and builds in the copy.
    std::string builtTree;
    // DISPLAY; empty leaves it unset, as on a machine without a screen.
    std::string display;
    // The folder it starts in; empty: the test's own.
    std::string folder;
    // Put first on PATH, for stand-ins of the tools the script calls.
    std::string toolFolder;
    // A run that takes longer is ended, with everything it started, and counts as a failure.
    double seconds = 60;
};

class ScriptCopy {
public:
    // files: paths below the source tree, copied to the same paths below the copy.
    explicit ScriptCopy(const std::vector<std::string>& files);

    bool ready() const { return ready_; }
    std::string file(const std::string& name) const { return copy_.file(name); }
    // Runs a script of the copy to its end on the built tree, without a display.
    ScriptResult run(const std::string& script, const std::vector<std::string>& arguments,
                     const std::string& builtTree, double seconds = 60);
    ScriptResult run(const std::string& script, const std::vector<std::string>& arguments,
                     const ScriptSettings& settings);
    // Starts the script once for each argument list, all at once, and waits for every run.
    std::vector<ScriptResult> runTogether(const std::string& script,
                                          const std::vector<std::vector<std::string>>& calls,
                                          const ScriptSettings& settings);

private:
    struct Started {
        pid_t process = -1;
        std::string outPath;
        std::string errPath;
    };
    Started start(const std::string& script, const std::vector<std::string>& arguments,
                  const ScriptSettings& settings);
    ScriptResult finish(const Started& started, const std::string& script,
                        std::chrono::steady_clock::time_point end);

    TempDir copy_;
    TempDir logs_;
    int runs_ = 0;
    bool ready_ = false;
};
