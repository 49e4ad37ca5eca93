// Scripts of the source tree copied into a folder of their own and run there as on a machine
// without a screen: DISPLAY unset and ZEL_RUN_BUILT_TREE naming a built tree, so that they
// neither set up nor build, and whatever they write lands in the copy.
#pragma once

#include "tests/support/TestFiles.h"

#include <string>
#include <vector>

struct ScriptResult {
    int status = -1;
    std::string output;
    std::string errors;
};

class ScriptCopy {
public:
    // files: paths below the source tree, copied to the same paths below the copy.
    explicit ScriptCopy(const std::vector<std::string>& files);

    bool ready() const { return ready_; }
    std::string file(const std::string& name) const { return copy_.file(name); }
    // Runs a script of the copy to its end; a run that takes longer than seconds is ended, with
    // everything it started, and counts as a test failure.
    ScriptResult run(const std::string& script, const std::vector<std::string>& arguments,
                     const std::string& builtTree, double seconds = 60);

private:
    TempDir copy_;
    TempDir logs_;
    bool ready_ = false;
};
