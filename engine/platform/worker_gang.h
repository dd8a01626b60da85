#pragma once
// Threads that run one job together with the thread that starts it: made
// once, they wait for a job, run their part of it and wait again, so that a
// search does not pay for starting threads. Written with the standard
// library's threads, which both systems provide.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnwick::platform {

class WorkerGang {
  public:
    // A gang of `workers` threads besides the caller's (0: none).
    explicit WorkerGang(int workers);
    ~WorkerGang();
    WorkerGang(const WorkerGang&) = delete;
    WorkerGang& operator=(const WorkerGang&) = delete;

    int workers() const { return static_cast<int>(threads_.size()); }

    // Runs job(1) .. job(workers) on the gang's threads and returns at once;
    // the caller does its own part meanwhile and then waits.
    void start(std::function<void(int)> job);
    // Returns once every worker has finished the job started last.
    void wait();

  private:
    void run(int worker);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::function<void(int)> job_;
    unsigned long long round_ = 0;  // jobs started so far
    int running_ = 0;               // workers still busy with the current job
    bool quitting_ = false;
    std::vector<std::thread> threads_;
};

// Gives the processor away for about a millisecond: a thread that waits for
// others while it watches the clock and the input.
void pauseBriefly();

}  // namespace tarnwick::platform
