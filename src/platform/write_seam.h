// A test's way into the writes of a file table: the n-th write (counted from
// when the seam is armed: file writes, journal writes and syncs alike) fails
// with a chosen errno, or the process ends right there, as a crash would end
// it. Unarmed, a write only counts.
#pragma once

#include <cstdint>

namespace kavri {

class WriteSeam {
  public:
    // Exit status of a process ended by the seam.
    static constexpr int kEndedStatus = 86;

    enum class Action { fail, endProcess };

    // The write numbered n (1 = the next one) fails with error (ENOSPC, EIO)
    // or ends the process.
    void arm(int64_t n, Action action, int error = 0);
    void disarm() { armedAt_ = 0; }

    // Called before each write: 0 to go on, or the errno it fails with.
    int beforeWrite();

    // Writes counted since the seam was last armed.
    int64_t count() const { return count_; }

  private:
    int64_t armedAt_ = 0;
    int64_t count_ = 0;
    Action action_ = Action::fail;
    int error_ = 0;
};

}  // namespace kavri
