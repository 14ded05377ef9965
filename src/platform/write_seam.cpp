#include "platform/write_seam.h"

#include <unistd.h>

namespace kavri {

void WriteSeam::arm(int64_t n, Action action, int error) {
    armedAt_ = n;
    count_ = 0;
    action_ = action;
    error_ = error;
}

// Armed with 3, calls one and two return 0, the third fails or exits, and the fourth returns 0
// again.
int WriteSeam::beforeWrite() {
    ++count_;
    if (armedAt_ == 0 || count_ != armedAt_) return 0;
    if (action_ == Action::endProcess) ::_exit(kEndedStatus);
    return error_;
}

}  // namespace kavri
