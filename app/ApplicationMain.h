// Application layer: the entry hook each program defines. It creates its window objects with
// new, opens them and returns true to run the main loop, or false to end at once.
#pragma once

#include <string>
#include <vector>

bool applicationMain(const std::vector<std::string>& arguments);
