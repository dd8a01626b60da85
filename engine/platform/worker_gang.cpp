#include "platform/worker_gang.h"

#include <chrono>

namespace tarnwick::platform {

WorkerGang::WorkerGang(int workers) {
    threads_.reserve(static_cast<std::size_t>(workers));
    for (int i = 1; i <= workers; ++i) threads_.emplace_back([this, i] { run(i); });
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
        job(worker);
        {
            std::lock_guard lock(mutex_);
            --running_;
        }
        done_.notify_all();
    }
}

void pauseBriefly() {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace tarnwick::platform
