#include "elements/omm_read_ahead.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/background_thread.h"
#include "platform/end_check.h"
#include "platform/failure.h"

namespace velmo {

namespace {

// The blocks read for the reader (a read of the channel gives at most its own block of
// 64 KiB), and how many may wait for it.
constexpr size_t BlockSize = 64 * 1024;
constexpr size_t MostBlocks = 16;
// Each side wakes the other only when half the blocks are there (or gone), not for
// every block.
constexpr size_t HalfTheBlocks = MostBlocks / 2;
// The sets handed over at a time, and how many batches may wait to be taken: so the
// reader runs at most a few hundred sets ahead, and memory stays flat.
constexpr size_t BatchSets = 64;
constexpr size_t MostBatches = 8;
// How often the taking thread, waiting for a set, asks whether the program is to end.
constexpr auto EndsAskedEvery = std::chrono::milliseconds(10);

// Thrown in the reader's thread once the taking side has gone.
struct ReadingStopped {};

// The check the reader's thread makes where OmmReader asks for one (JSON, held whole,
// while it is walked): whether the taking side has gone. The program's own check is
// the taking thread's, which makes it while it waits.
class StopCheck final : public EndCheck {
  public:
    explicit StopCheck(const std::atomic<bool>& stopping) : stopping_(stopping) {}
    void Check() override {
        if (stopping_.load(std::memory_order_relaxed))
            throw ReadingStopped{};
    }

  private:
    const std::atomic<bool>& stopping_;
};

}  // namespace

OmmReadAhead::OmmReadAhead(BulletinFormat format, ReadBytes read, std::optional<uint64_t> size,
                           EndCheck& ends)
    : read_(std::move(read)), ends_(ends) {
    reader_ = StartBackgroundThread([this, format, size] { ReadSets(format, size); });
}

OmmReadAhead::~OmmReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        stopRequested_.store(true, std::memory_order_relaxed);
    }
    changed_.notify_all();
    if (reader_.joinable())
        reader_.join();
}

const ElementSet* OmmReadAhead::NextSet() {
    while (taken_ == taking_.count) {
        if (ended_ || !TakeBatch()) {
            if (failure_)
                std::rethrow_exception(failure_);
            return nullptr;
        }
    }
    passed_.count = taking_.passedBefore[taken_];
    return &taking_.sets[taken_++];
}

PassedOverRecords OmmReadAhead::PassedOver() const {
    return passed_;
}

// The taking thread: gives the batch it has taken back for its storage, and waits for
// the next, reading blocks for the reader meanwhile. False at the end of the sets.
bool OmmReadAhead::TakeBatch() {
    HandBytesOn();
    std::unique_lock lock(mutex_);
    if (!taking_.sets.empty()) {
        taking_.count = 0;
        emptied_.push_back(std::move(taking_));
        taking_ = {};
    }
    taken_ = 0;
    for (;;) {
        if (!batches_.empty()) {
            const bool readerMayWait = batches_.size() == MostBatches;
            taking_ = std::move(batches_.front());
            batches_.pop_front();
            passed_.firstReason = firstReason_;
            lock.unlock();
            if (readerMayWait)
                changed_.notify_all();
            return true;
        }
        if (readerDone_) {
            ended_ = true;
            passed_ = {passedAtEnd_, firstReason_};
            failure_ = readerFailure_;
            return false;
        }
        changed_.wait_for(lock, EndsAskedEvery, [&] {
            return !batches_.empty() || readerDone_ ||
                   (!allBytesHanded_ && blocks_.size() <= HalfTheBlocks);
        });
        lock.unlock();
        ends_.Check();
        HandBytesOn();
        lock.lock();
    }
}

// The taking thread: reads blocks for the reader while there is room for them.
void OmmReadAhead::HandBytesOn() {
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (allBytesHanded_ || blocks_.size() >= MostBlocks)
                return;
        }
        Block block;
        {
            std::lock_guard lock(mutex_);
            if (!readBlocks_.empty()) {
                block.bytes = std::move(readBlocks_.back());
                readBlocks_.pop_back();
            }
        }
        try {
            block.bytes.resize(BlockSize);
            block.bytes.resize(read_(block.bytes.data(), block.bytes.size()));
        } catch (const Failure&) {
            // The reader meets it where it stands in the file, after the sets before.
            block.bytes.clear();
            block.failure = std::current_exception();
        }
        bool readerMayWait = false;
        {
            std::lock_guard lock(mutex_);
            allBytesHanded_ = block.bytes.empty();
            blocks_.push_back(std::move(block));
            readerMayWait = blocks_.size() == HalfTheBlocks || allBytesHanded_;
        }
        if (readerMayWait)
            changed_.notify_all();
    }
}

// The reader's thread: the bytes of the blocks handed on, in order.
size_t OmmReadAhead::TakeBytes(char* buffer, size_t capacity) {
    while (readAt_ == reading_.bytes.size()) {
        if (reading_.failure)
            std::rethrow_exception(reading_.failure);
        if (bytesEnded_)
            return 0;
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] {
            return blocks_.size() >= HalfTheBlocks || (allBytesHanded_ && !blocks_.empty()) ||
                   stopping_;
        });
        if (stopping_)
            throw ReadingStopped{};
        if (reading_.bytes.size() == BlockSize)
            readBlocks_.push_back(std::move(reading_.bytes));
        reading_ = std::move(blocks_.front());
        blocks_.pop_front();
        const bool takerMayWait = blocks_.size() == HalfTheBlocks;
        lock.unlock();
        if (takerMayWait)
            changed_.notify_all();
        readAt_ = 0;
        bytesEnded_ = reading_.bytes.empty() && !reading_.failure;
    }
    const size_t count = std::min(capacity, reading_.bytes.size() - readAt_);
    std::memcpy(buffer, reading_.bytes.data() + readAt_, count);
    readAt_ += count;
    return count;
}

OmmReadAhead::Batch OmmReadAhead::FreshBatch() {
    std::lock_guard lock(mutex_);
    if (!emptied_.empty()) {
        Batch batch = std::move(emptied_.back());
        emptied_.pop_back();
        return batch;
    }
    Batch batch;
    batch.sets.resize(BatchSets);
    batch.passedBefore.resize(BatchSets);
    return batch;
}

// The reader's thread: hands a batch over, waiting for room; false once the taking
// side has gone.
bool OmmReadAhead::Publish(Batch& batch, const PassedOverRecords& passed, bool done,
                           std::exception_ptr failure) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return batches_.size() < MostBatches || stopping_; });
    if (stopping_)
        return false;
    if (firstReason_.empty() && passed.count > 0)
        firstReason_ = passed.firstReason;
    if (batch.count > 0)
        batches_.push_back(std::move(batch));
    batch = {};
    if (done) {
        readerDone_ = true;
        readerFailure_ = std::move(failure);
        passedAtEnd_ = passed.count;
    }
    lock.unlock();
    changed_.notify_all();
    return true;
}

// The reader's thread: every set of the file, a batch at a time, and then the end or
// the failure that ended the reading.
void OmmReadAhead::ReadSets(BulletinFormat format, std::optional<uint64_t> size) {
    StopCheck stop(stopRequested_);
    std::optional<OmmReader> reader;
    Batch batch;
    try {
        reader.emplace(
            format, [this](char* buffer, size_t capacity) { return TakeBytes(buffer, capacity); },
            size, &stop);
        for (bool more = true; more;) {
            batch = FreshBatch();
            while (batch.count < BatchSets && (more = reader->NextSet(batch.sets[batch.count])))
                batch.passedBefore[batch.count++] = reader->PassedOver().count;
            if (!Publish(batch, reader->PassedOver(), !more, nullptr))
                return;
        }
    } catch (const ReadingStopped&) {
        // The taking side has gone: nobody waits for the rest.
    } catch (...) {
        Publish(batch, reader ? reader->PassedOver() : PassedOverRecords{}, true,
                std::current_exception());
    }
}

}  // namespace velmo
