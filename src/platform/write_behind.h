#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmo {

// Writes the blocks of a long output to a host file on a thread of its own, so that
// the next block is laid out while the kernel copies the last one: on this kind of
// run the copying is a third of the time. Blocks are written whole and in the order
// given. The first failure stops the writing; it is thrown by the next Write or by
// Finish, so a failing run still ends with the file's own failure.
class WriteBehind {
  public:
    // At most this many blocks wait to be written; beyond them Write waits.
    static constexpr size_t MostWaiting = 4;

    // `descriptor` stays the caller's, open until Finish has returned.
    explicit WriteBehind(int descriptor);
    // Waits for the blocks already handed over; a failure not yet thrown is let go.
    ~WriteBehind();
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;

    // Takes the block's text for writing and leaves `block` empty, with the room of
    // a block already written when there is one.
    void Write(std::string& block);
    // Waits until every block is written; throws Failure if one could not be.
    void Finish();

  private:
    void WriteWaiting();
    void ThrowAnyFailure();

    int descriptor_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;
    std::vector<std::string> written_;  // emptied blocks whose room is used again
    std::exception_ptr failure_;
    bool ending_ = false;
    std::thread writer_;
};

}  // namespace velmo
