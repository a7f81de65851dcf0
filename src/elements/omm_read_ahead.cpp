#include "elements/omm_read_ahead.h"

#include <chrono>
#include <utility>

#include "elements/omm_xml_reader.h"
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
// The records handed over at a time (of XML, those of one 64 KiB block, as its reader
// holds them), and how many batches may wait to be taken: so the reader runs at most a
// few hundred records ahead, and memory stays flat.
constexpr size_t BatchRecords = 64;
constexpr size_t MostBatches = 8;
// As with the blocks: a side that waits is woken when half the batches are there (or
// gone), so that the two threads, each waking the other at most every few batches, do
// not spend their time in the system's wake-ups.
constexpr size_t HalfTheBatches = MostBatches / 2;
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

// Whether the reader's thread makes the sets of a format's records too. Parsing XML on
// the reader's thread alone takes about as long as the rest of the run, so its sets
// are then made on the taking thread; where workers parse it, and for the other
// formats, whose records are read in a fraction of that, the making of the sets is
// taken off the thread that writes the reports.
bool MakesSetsAhead(BulletinFormat format) {
    return format != BulletinFormat::OmmXml || MachineXmlSplitting().workers > 0;
}

}  // namespace

void OmmReadAhead::Batch::Clear() {
    texts.clear();
    records.clear();
    sets.clear();
    passedBefore.clear();
    firstReason.clear();
}

OmmReadAhead::OmmReadAhead(BulletinFormat format, ReadBytes read, std::optional<uint64_t> size,
                           EndCheck& ends)
    : read_(std::move(read)), ends_(ends), setsAhead_(MakesSetsAhead(format)) {
    reader_ = StartBackgroundThread([this, format, size] { ReadRecords(format, size); });
}

OmmReadAhead::~OmmReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (reader_.joinable())
        reader_.join();
}

const ElementSet* OmmReadAhead::NextSet() {
    for (;;) {
        while (taken_ == taking_.Count()) {
            if (ended_ || !TakeBatch()) {
                if (failure_)
                    std::rethrow_exception(failure_);
                return nullptr;
            }
        }
        if (setsAhead_) {
            passed_.count = taking_.passedBefore[taken_];
            if (passed_.count > 0 && passed_.firstReason.empty())
                passed_.firstReason = taking_.firstReason;
            return &taking_.sets[taken_++];
        }
        const OmmFieldTexts texts = FieldTextsAt(taking_.records[taken_++], taking_.texts);
        if (TakeRecord(texts, set_, passed_))
            return &set_;
    }
}

PassedOverRecords OmmReadAhead::PassedOver() const {
    return passed_;
}

// The taking thread: gives the batch it has taken back for its storage, and waits for
// the next, reading blocks for the reader meanwhile. False at the end of the sets.
bool OmmReadAhead::TakeBatch() {
    HandBytesOn();
    std::unique_lock lock(mutex_);
    if (taking_.records.capacity() > 0 || taking_.sets.capacity() > 0) {
        taking_.Clear();
        emptied_.push_back(std::move(taking_));
        taking_ = {};
    }
    taken_ = 0;
    for (;;) {
        if (!batches_.empty()) {
            taking_ = std::move(batches_.front());
            batches_.pop_front();
            const bool readerMayWait = batches_.size() == HalfTheBatches;
            lock.unlock();
            if (readerMayWait)
                changed_.notify_all();
            return true;
        }
        if (readerDone_) {
            ended_ = true;
            failure_ = readerFailure_;
            if (setsAhead_)
                passed_ = readerPassed_;
            return false;
        }
        changed_.wait_for(lock, EndsAskedEvery, [&] {
            return batches_.size() >= HalfTheBatches || readerDone_ ||
                   (readerAsked_ && !allBytesHanded_ && blocks_.size() <= HalfTheBlocks);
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
        Block block;
        {
            std::lock_guard lock(mutex_);
            if (!readerAsked_ || allBytesHanded_ || blocks_.size() >= MostBlocks)
                return;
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

// The reader's thread: the next block handed on, where it lies, valid until the next
// call; empty at the end of the file.
std::string_view OmmReadAhead::TakeBlock() {
    if (reading_.failure)
        std::rethrow_exception(reading_.failure);
    if (bytesEnded_)
        return {};
    std::unique_lock lock(mutex_);
    if (!readerAsked_) {
        // A reader that refuses the file by its size alone has read nothing of it.
        readerAsked_ = true;
        changed_.notify_all();
    }
    changed_.wait(lock, [&] {
        return blocks_.size() >= HalfTheBlocks || (allBytesHanded_ && !blocks_.empty()) ||
               stopping_;
    });
    if (stopping_)
        throw ReadingStopped{};
    if (reading_.bytes.capacity() >= BlockSize)
        readBlocks_.push_back(std::move(reading_.bytes));
    reading_ = std::move(blocks_.front());
    blocks_.pop_front();
    const bool takerMayWait = blocks_.size() == HalfTheBlocks;
    lock.unlock();
    if (takerMayWait)
        changed_.notify_all();
    if (reading_.failure)
        std::rethrow_exception(reading_.failure);
    bytesEnded_ = reading_.bytes.empty();
    return reading_.bytes;
}

OmmReadAhead::Batch OmmReadAhead::FreshBatch() {
    std::lock_guard lock(mutex_);
    if (emptied_.empty())
        return {};
    Batch batch = std::move(emptied_.back());
    emptied_.pop_back();
    return batch;
}

// The reader's thread: a record's set made into the batch, or the record counted in
// `passed` where it gives none.
void OmmReadAhead::MakeSet(const OmmFieldTexts& texts, Batch& batch, PassedOverRecords& passed) {
    const uint64_t before = passed.count;
    if (TakeRecord(texts, batch.sets.emplace_back(), passed))
        batch.passedBefore.push_back(before);
    else
        batch.sets.pop_back();
}

// The reader's thread: hands a batch over, waiting for room; false once the taking
// side has gone. `passed`: the records passed over so far.
bool OmmReadAhead::Publish(Batch& batch, bool done, std::exception_ptr failure,
                           const PassedOverRecords& passed) {
    std::unique_lock lock(mutex_);
    if (batches_.size() >= MostBatches)
        changed_.wait(lock, [&] { return batches_.size() <= HalfTheBatches || stopping_; });
    if (stopping_)
        return false;
    if (batch.Count() > 0) {
        batch.firstReason = passed.firstReason;
        batches_.push_back(std::move(batch));
    }
    batch = {};
    if (done) {
        readerDone_ = true;
        readerFailure_ = std::move(failure);
        readerPassed_ = passed;
    }
    const bool takerMayWait = done || batches_.size() == HalfTheBatches;
    lock.unlock();
    if (takerMayWait)
        changed_.notify_all();
    return true;
}

// The reader's thread: every record of the file, a batch at a time, and then the end
// or the failure that ended the reading.
void OmmReadAhead::ReadRecords(BulletinFormat format, std::optional<uint64_t> size) {
    StopCheck stop(stopping_);
    Batch batch;
    PassedOverRecords passed;
    try {
        OmmReader reader(format, ReadBlock([this] { return TakeBlock(); }), size, &stop);
        OmmFieldTexts texts;
        for (bool more = true; more;) {
            batch = FreshBatch();
            if (setsAhead_) {
                while (batch.Count() < BatchRecords && (more = reader.NextRecord(texts)))
                    MakeSet(texts, batch, passed);
            } else {
                // The texts as the reader holds them, handed over without a copy where
                // it can: an XML block's records make one batch.
                more = reader.NextRecords(batch.texts, batch.records, BatchRecords);
            }
            if (!Publish(batch, !more, nullptr, passed))
                return;
        }
    } catch (const ReadingStopped&) {
        // The taking side has gone: nobody waits for the rest.
    } catch (...) {
        Publish(batch, true, std::current_exception(), passed);
    }
}

}  // namespace velmo
