// A damaged permanent section: counters that are off, table settings that
// cannot be, a file size that is wrong or the locked-file marker, and the
// file tag and version.
#include <limits>
#include <vector>

#include "corrupt_fixture.h"

namespace kavri::test {
namespace {

using CorruptMainSection = CorruptFileTest;

const std::string kInvalidMain = " An invalid value was found in the main section of the file.";
const std::string kIncompatible = " ***** RBX: Incompatiable RBX Software Versions *****";

// Reading the intact file writes nothing to it, ZCLOSE included.
TEST_F(CorruptMainSection, IntactFile) {
    expectCase({"intact", {}, readsAll({"Number of Records:      4"})});
}

TEST_F(CorruptMainSection, CountersAndSettings) {
    const auto word = [](int64_t address, int32_t value) {
        return [address, value](Bytes& b) { setWord(b, address, value); };
    };
    const std::vector<DamageCase> cases = {
        // Counters that only the statistics and the writers use.
        {"records, hash codes and bins counted wrong",
         [](Bytes& b) {
             setWord(b, 2, 0);    // records
             setWord(b, 18, 99);  // bins remaining
             setWord(b, 38, -3);  // bins in use
             setWord(b, 39, 0);   // hash codes in use
             setWord(b, 40, 7);   // overflow bins
             setWord(b, 41, -1);  // most entries under one code
         },
         readsAll({"Number of Records:      0", "Pointer Utilization:  0.00"})},
        {"inactive words beyond any file", word(7, std::numeric_limits<int32_t>::max()),
         readsAll({"Percent Inactive: *****"})},
        {"table kind 3", word(16, 3),
         stops(100, "ZCHECK", {" IFLTAB CORRUPT IN ZCHECK, KTABLE DOES NOT MATCH"})},
        // A bin that cannot hold an entry, or is longer than a record.
        {"bin size 0", word(19, 0), stops(100, "ZCHECK", {kInvalidMain})},
        {"bin size 1000", word(19, 1000), stops(100, "ZCHECK", {kInvalidMain})},
        {"no hash codes", word(15, 0), stops(100, "ZCHECK", {kInvalidMain})},
        // Records but no file size: not a layout cut short, which holds no
        // record; laying the file out anew would destroy them.
        {"file size 0", word(6, 0),
         refused(kNotDatabaseFile,
                 {" -----RBX*** ZOPEN:  Error - File has Records but no File Size: " +
                  (dir() / "SAMPLE.RBX").string()})},
        // The information blocks lie more than 2000 words beyond it.
        {"file size 10", word(6, 10),
         stops(70, "ZGTREC", {" ********** RBX ******** ERROR DURING READ"})},
        // Left open under a lock: read only, the size taken from the directory.
        {"locked-file marker", word(6, -1357),
         readsAll({" *****RBX***ZOPEN:  File was not closed during a Locked Access",
                   " --- FILE ACCESS IS READ ONLY ---", "(Read Access Only)"})},
    };
    for (const DamageCase& c : cases) expectCase(c);
}

TEST_F(CorruptMainSection, TagAndVersion) {
    const auto text = [](int64_t address, const char* four) {
        return [address, four](Bytes& b) { setWord(b, address, textWord(four)); };
    };
    const std::vector<DamageCase> cases = {
        // Untagged with a version of the older form: refused and closed.
        {"tag lost", text(1, "ZRBY"),
         refused(-3, {kIncompatible, " The File Specified is Version 6-FO"})},
        {"other version", text(5, "7-FO"),
         stops(300, "ZOPEN", {kIncompatible, " The File Specified is Version 7-FO"})},
        // Only the first two characters of the version are compared.
        {"version after its first two characters", text(5, "6-XY"), readsAll()},
        {"neither tag nor version",
         [](Bytes& b) {
             setWord(b, 1, textWord("ABCD"));
             setWord(b, 5, textWord("WXYZ"));
         },
         refused(kNotDatabaseFile)},
    };
    for (const DamageCase& c : cases) expectCase(c);
}

}  // namespace
}  // namespace kavri::test
