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
    // A gang of up to `workers` threads besides the caller's (0: none): as
    // many as the system lets start, which workers() tells.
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

// A thread that waits for others while it watches the clock and the input:
// it sleeps until another thread rings or a time has passed, whichever
// comes first. A ring that comes while nobody waits is kept for the next
// wait.
class Doorbell {
  public:
    void ring();
    // Returns after `seconds` at most; true when rung.
    bool waitFor(double seconds);

  private:
    std::mutex mutex_;
    std::condition_variable rung_;
    bool pending_ = false;
};

}  // namespace tarnwick::platform
