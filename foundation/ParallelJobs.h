// Foundation layer: runs a number of independent jobs on a few threads at once, the calling
// thread among them, and returns when every job is done; for work that the caller waits for.
#pragma once

#include <functional>

// Calls job(0) to job(count - 1), each once, on at most `threads` threads, the calling one
// included. Fewer threads work on them when the system starts no more; the jobs share nothing
// through this function. False when a job ended by an exception (memory that ran out), which
// would otherwise end the process from a worker thread; the other jobs still run.
bool runJobs(int count, int threads, const std::function<void(int)>& job);

// The processors of the machine, at least 1 and at most `limit`.
int processorsUpTo(int limit);
