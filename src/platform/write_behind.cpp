/*
 * Hands blocks from the calling thread to one writer thread through a bounded queue, and passes
 * emptied strings back for reuse. The mutex guards both lists, the failure and the ending flag;
 * one condition variable serves both sides, so each change notifies all.
 */
#include "platform/write_behind.h"

#include "platform/background_thread.h"
#include "platform/file_access.h"

namespace velmo {

WriteBehind::WriteBehind(int descriptor)
    : descriptor_(descriptor), writer_(StartBackgroundThread([this] { WriteWaiting(); })) {}

WriteBehind::~WriteBehind() {
    if (!writer_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

void WriteBehind::Write(std::string& block) {
    std::unique_lock lock(mutex_);
    // A failure ends the wait too, and is thrown before the block is taken.
    changed_.wait(lock, [&] { return waiting_.size() < MostWaiting || failure_; });
    ThrowAnyFailure();
    waiting_.push_back(std::move(block));
    block.clear();
    if (!written_.empty()) {
        block.swap(written_.back());
        written_.pop_back();
    }
    lock.unlock();
    changed_.notify_all();
}

void WriteBehind::Finish() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable())
        writer_.join();
    ThrowAnyFailure();
}

void WriteBehind::ThrowAnyFailure() {
    if (failure_)
        std::rethrow_exception(failure_);
}

void WriteBehind::WriteWaiting() {
    FileHandle file(descriptor_);
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return !waiting_.empty() || ending_; });
        // Ending alone does not stop the loop: blocks still queued are written first.
        if (waiting_.empty())
            break;
        std::string block = std::move(waiting_.front());
        waiting_.pop_front();
        // Unlocked during the slow write, so that Write can queue more meanwhile.
        lock.unlock();
        std::exception_ptr failure;
        try {
            WriteAll(file, block);
        } catch (...) {
            failure = std::current_exception();
        }
        block.clear();
        lock.lock();
        if (failure) {
            failure_ = failure;
            // Later blocks are dropped, since writing them would leave a gap in the file.
            waiting_.clear();
        }
        written_.push_back(std::move(block));
        changed_.notify_all();
    }
    // The descriptor is the caller's to close.
    file.Release();
}

}  // namespace velmo
