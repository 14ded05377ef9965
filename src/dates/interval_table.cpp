/*
 * Looks up standard intervals in either direction by a linear search of kIntervalTable. The flag
 * selects the direction on entry and is overwritten with the result, so a caller sets it again
 * before each call. A failed search changes only the flag.
 */
#include "dates/interval_table.h"

#include "common/text.h"

namespace kavri {

namespace {

void nameToMinutes(int32_t& minutes, const std::string& name, int16_t& valuesPerBlock,
                   int16_t& status) {
    // Names are compared on four characters, so "1MONTH" becomes "1MON" and gives 43200 minutes.
    const std::string key = fixedText(name, 4);
    for (std::size_t i = 0; i < kIntervalTable.size(); ++i) {
        const StandardInterval& entry = kIntervalTable[i];
        if (fixedText(entry.name, 4) == key) {
            minutes = entry.minutes;
            valuesPerBlock = entry.valuesPerBlock;
            status = i < kRegularIntervals ? kRegularInterval : kIrregularInterval;
            return;
        }
    }
    status = kNoInterval;
}

void minutesToName(int32_t minutes, std::string& name, int16_t& valuesPerBlock, int16_t& status) {
    // Irregular entries are left out because they hold 0 minutes, which would otherwise match
    // IR-CENTURY.
    for (int i = 0; i < kRegularIntervals; ++i) {
        const StandardInterval& entry = kIntervalTable[static_cast<std::size_t>(i)];
        if (entry.minutes == minutes) {
            name = fixedText(entry.name, name.size());
            valuesPerBlock = entry.valuesPerBlock;
            status = kRegularInterval;
            return;
        }
    }
    status = kNoInterval;
}

}  // namespace

void INTTAB(int32_t& minutes, std::string& name, int16_t& valuesPerBlock, int16_t& flag) {
    if (flag == kNameToMinutes) {
        nameToMinutes(minutes, name, valuesPerBlock, flag);
    } else if (flag == kMinutesToName) {
        minutesToName(minutes, name, valuesPerBlock, flag);
    } else {
        flag = kNoInterval;
    }
}

}  // namespace kavri
