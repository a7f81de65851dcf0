#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/background_thread.h"

namespace velmo {

// Jobs done on threads of their own, whose results are taken in the order the jobs were
// given. Only one thread gives and takes. `work` must not throw, and leaves its job as it
// was given; a job being done when the work is dropped is finished first, so each job
// should be short.
template <class Job, class Result>
class OrderedWork {
  public:
    OrderedWork(unsigned workers, std::function<Result(Job&)> work) : work_(std::move(work)) {
        try {
            for (unsigned i = 0; i < workers; ++i)
                workers_.push_back(StartBackgroundThread([this] { Work(); }));
        } catch (...) {
            Stop();
            throw;
        }
    }
    ~OrderedWork() { Stop(); }
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    void Give(Job job) {
        {
            std::lock_guard lock(mutex_);
            slots_.push_back(std::make_shared<Slot>(Slot{std::move(job), {}, false}));
        }
        changed_.notify_all();
    }

    // The jobs given and not yet taken.
    size_t Waiting() const {
        std::lock_guard lock(mutex_);
        return slots_.size();
    }

    // The oldest job given and not taken, with its result, once it is done.
    std::pair<Job, Result> TakeOldest() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return slots_.front()->result.has_value(); });
        std::pair<Job, Result> done(std::move(slots_.front()->job),
                                    std::move(*slots_.front()->result));
        slots_.pop_front();
        return done;
    }

    // The jobs of every result not yet taken, oldest first, taken back undone where they
    // have not been begun and waited for where they have.
    std::vector<Job> TakeBackJobs() {
        std::unique_lock lock(mutex_);
        std::vector<Job> jobs;
        for (const std::shared_ptr<Slot>& slot : slots_)
            slot->begun = true;  // so that no worker begins it now
        changed_.wait(lock, [&] { return working_ == 0; });
        for (const std::shared_ptr<Slot>& slot : slots_)
            jobs.push_back(std::move(slot->job));
        slots_.clear();
        return jobs;
    }

  private:
    struct Slot {
        Job job;
        std::optional<Result> result;
        bool begun;
    };

    void Work() {
        std::unique_lock lock(mutex_);
        for (;;) {
            std::shared_ptr<Slot> slot;
            changed_.wait(lock, [&] { return stopping_ || (slot = Unbegun()) != nullptr; });
            if (stopping_)
                return;
            slot->begun = true;
            ++working_;
            lock.unlock();
            Result result = work_(slot->job);
            lock.lock();
            slot->result = std::move(result);
            --working_;
            changed_.notify_all();
        }
    }

    std::shared_ptr<Slot> Unbegun() const {
        for (const std::shared_ptr<Slot>& slot : slots_) {
            if (!slot->begun)
                return slot;
        }
        return nullptr;
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        for (std::thread& worker : workers_)
            worker.join();
    }

    std::function<Result(Job&)> work_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Slot>> slots_;
    unsigned working_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace velmo
