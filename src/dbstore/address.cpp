// Word addresses and (record, word) pairs: 127 words per record.
#include <algorithm>
#include <limits>

#include "dbstore/dbstore.h"

namespace kavri {

// Maps 1-based word addresses to records and words and back, in 64 bits so that no step overflows.
// Taking 1 off first keeps address 127 in record 1 as word 127, while 128 becomes record 2, word
// 1.
void ZADREC(int32_t IADD, int32_t& IREC, int16_t& IWRD) {
    const int64_t address = IADD;
    const int64_t record = (address - 1) / kRecordWords + 1;
    IREC = static_cast<int32_t>(record);
    IWRD = static_cast<int16_t>(address - (record - 1) * kRecordWords);
}

void ZRECAD(int32_t& IADD, int32_t IREC, int16_t IWRD) {
    const int64_t address = (static_cast<int64_t>(IREC) - 1) * kRecordWords + IWRD;
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    IADD = static_cast<int32_t>(address < kLow ? kLow : (address > kHigh ? kHigh : address));
}

int32_t lastRecordOf(int32_t fileSize) {
    int32_t record = 0;
    int16_t word = 0;
    // A size below 1 becomes address 0, which truncating division still puts in record 1.
    ZADREC(static_cast<int32_t>(std::max<int64_t>(int64_t{fileSize} - 1, 0)), record, word);
    return record;
}

}  // namespace kavri
