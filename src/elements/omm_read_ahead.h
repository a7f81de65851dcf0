#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "elements/bulletin_format.h"
#include "elements/byte_source.h"
#include "elements/element_set.h"
#include "elements/omm_reader.h"
#include "elements/omm_record.h"

namespace velmo {

class EndCheck;

// The sets of an OMM bulletin, as OmmReader gives them, with the records read on a
// thread of their own a few batches ahead of the run that takes them: parsing XML or
// JSON is most of such a run, and the sets before are made and reported meanwhile. The
// bytes are read by the thread that takes the sets, through `read`, so the channel, its
// failures and the checks for an end stay that thread's; the reader's thread sees only
// the blocks handed to it, and hands back only records' texts. Everything a run sees is
// as OmmReader gives it: the same sets in the same order, the records passed over, and
// a failure of the file thrown once the sets before it are taken.
class OmmReadAhead {
  public:
    OmmReadAhead(BulletinFormat format, ReadBytes read, std::optional<uint64_t> size,
                 EndCheck& ends);
    // Stops the reader's thread wherever it is.
    ~OmmReadAhead();
    OmmReadAhead(const OmmReadAhead&) = delete;
    OmmReadAhead& operator=(const OmmReadAhead&) = delete;

    // As OmmReader::NextSet: the next set, valid until the next call, or nullptr at
    // the end. While it waits for the reader, `ends` is asked.
    const ElementSet* NextSet();
    // The records passed over before the set NextSet gave last, or all of them once it
    // gave nullptr.
    PassedOverRecords PassedOver() const;

  private:
    struct Block {
        std::string bytes;           // empty at the end of the file
        std::exception_ptr failure;  // the read failed here
    };
    // The records of a batch: as texts, whose sets the taking thread makes; or, where
    // the reader's thread has time to spare, as the sets made, each with the count of
    // the records passed over before it.
    struct Batch {
        std::string texts;
        std::vector<OmmTextPlaces> records;  // where each record's texts lie in texts
        std::vector<ElementSet> sets;
        std::vector<uint64_t> passedBefore;
        std::string firstReason;  // of the records passed over up to the batch's end
        size_t Count() const { return records.size() + sets.size(); }
        void Clear();
    };

    void ReadRecords(BulletinFormat format, std::optional<uint64_t> size);
    std::string_view TakeBlock();
    Batch FreshBatch();
    static void MakeSet(const OmmFieldTexts& texts, Batch& batch, PassedOverRecords& passed);
    bool Publish(Batch& batch, bool done, std::exception_ptr failure,
                 const PassedOverRecords& passed);
    void HandBytesOn();
    bool TakeBatch();

    ReadBytes read_;
    EndCheck& ends_;
    const bool setsAhead_;  // whether the reader's thread makes the sets

    // Shared with the reader's thread, under mutex_.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> blocks_;
    std::vector<std::string> readBlocks_;  // blocks the reader is done with, used again
    bool allBytesHanded_ = false;
    bool readerAsked_ = false;  // no block is read before the reader asks for one
    std::deque<Batch> batches_;
    std::vector<Batch> emptied_;  // batches taken, their storage used again
    bool readerDone_ = false;
    std::exception_ptr readerFailure_;
    PassedOverRecords readerPassed_;  // every record passed over, once the reader is done
    // Set under mutex_, and read without it by the reader's checks (see StopCheck).
    std::atomic<bool> stopping_ = false;

    // The taking thread's own.
    Batch taking_;
    size_t taken_ = 0;
    ElementSet set_;
    PassedOverRecords passed_;
    bool ended_ = false;
    std::exception_ptr failure_;  // the reader's, once every set before it is taken

    // The reader's thread's own.
    Block reading_;
    bool bytesEnded_ = false;

    std::thread reader_;
};

}  // namespace velmo
