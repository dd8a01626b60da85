#include "platform/worker_gang.h"

#include <utility>

namespace tarnwick::platform {

// The browser build has no threads: a module built for them needs the page
// and every library built for shared memory, which its dynamic loading of
// the primitive libraries does not support. Asked for helpers, the gang has
// none, and the engine then searches alone, as it does when a system refuses
// threads. Nothing ever waits on the gang or the bell.

WorkerGang::WorkerGang(int) {}

WorkerGang::~WorkerGang() {
    quitting_ = true;
}

void WorkerGang::start(std::function<void(int)> job) {
    job_ = std::move(job);
    running_ = workers();
    ++round_;
}

void WorkerGang::wait() {}

void WorkerGang::run(int) {}

void Doorbell::ring() {
    pending_ = true;
}

bool Doorbell::waitFor(double) {
    const bool rung = pending_;
    pending_ = false;
    return rung;
}

}  // namespace tarnwick::platform
