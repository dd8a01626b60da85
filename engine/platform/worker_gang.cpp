#include "platform/worker_gang.h"

#include <chrono>
#include <new>
#include <system_error>

namespace tarnwick::platform {

WorkerGang::WorkerGang(int workers) {
    // A thread that the system refuses (no memory for its stack, too many
    // threads) ends the gang's growth; the threads made so far serve.
    try {
        threads_.reserve(static_cast<std::size_t>(workers));
        for (int i = 1; i <= workers; ++i) threads_.emplace_back([this, i] { run(i); });
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
}

WorkerGang::~WorkerGang() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerGang::start(std::function<void(int)> job) {
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        running_ = workers();
        ++round_;
    }
    wake_.notify_all();
}

void WorkerGang::wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return running_ == 0; });
}

void WorkerGang::run(int worker) {
    unsigned long long seen = 0;
    for (;;) {
        std::function<void(int)> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quitting_ || round_ != seen; });
            if (quitting_) return;
            seen = round_;
            job = job_;
        }
        // A job reports its own failures; one that escapes still counts as
        // finished, so that wait() returns.
        try {
            job(worker);
        } catch (...) {
        }
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        done_.notify_all();
    }
}

void Doorbell::ring() {
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
    }
    rung_.notify_one();
}

bool Doorbell::waitFor(double seconds) {
    std::unique_lock lock(mutex_);
    const auto span = std::chrono::duration<double>(seconds > 0 ? seconds : 0);
    const bool rung = rung_.wait_for(lock, span, [this] { return pending_; });
    pending_ = false;
    return rung;
}

}  // namespace tarnwick::platform
