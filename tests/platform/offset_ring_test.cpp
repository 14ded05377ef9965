/*
 * Runs one fixed list of steps on an OffsetRing and on a plain deque, and compares them after each
 * step, so a failure points to the first step where they part. The deque has no bound of its own;
 * the test trims it by hand before each push.
 */
#include "platform/offset_ring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace kavri {
namespace {

std::vector<int64_t> contents(OffsetRing& ring) {
    std::vector<int64_t> out;
    for (std::size_t i = 0; i < ring.size(); ++i) out.push_back(ring[i]);
    return out;
}

TEST(OffsetRing, KeepsTheWindowAsABoundedDequeWould) {
    // Steps at both ends, past the room and around the ring, against a
    // deque trimmed to the same room.
    constexpr std::size_t kRoom = 4;
    OffsetRing ring(kRoom, 0);
    std::deque<int64_t> model{0};
    enum Step { Back, Front, PopFront, Truncate2, Reset };
    // The first five Backs turn 0 into 2,3,4,5; two Fronts then push 4 and 5 out at the back,
    // giving 7,6,2,3. The window never becomes empty, so front() has an element after every step.
    const Step steps[] = {Back,  Back,      Back,  Back, Back,  Front, Front,    PopFront,
                          Back,  Truncate2, Back,  Back, Back,  Back,  PopFront, PopFront,
                          Front, Front,     Front, Back, Reset, Back,  Front,    Back};
    // Each push gets a new number, so a misplaced or stale slot cannot pass for the right one.
    int64_t next = 1;
    for (const Step step : steps) {
        switch (step) {
            case Back:
                if (model.size() == kRoom) model.pop_front();
                model.push_back(next);
                ring.pushBack(next++);
                break;
            case Front:
                if (model.size() == kRoom) model.pop_back();
                model.push_front(next);
                ring.pushFront(next++);
                break;
            case PopFront:
                model.pop_front();
                ring.popFront();
                break;
            case Truncate2:
                model.resize(2);
                ring.truncate(2);
                break;
            case Reset:
                model.assign(1, 0);
                ring.reset(0);
                break;
        }
        ASSERT_EQ(contents(ring), std::vector<int64_t>(model.begin(), model.end()))
            << "after step with offset " << next - 1;
        ASSERT_EQ(ring.front(), model.front());
    }
}

}  // namespace
}  // namespace kavri
