// The rollback of a journal found beside a file: the input makes the
// journal. Its first byte chooses how: 0, the rest is the journal as it
// stands; 1, a whole live header of the file (old size and store number
// from the input) followed by the rest as it stands; 2, that header and
// entries made from the rest (offset, length, old bytes), whose rollback
// must leave the file as a model of it says. The file is 4,000 bytes of a
// pattern; every answer but a crash is an answer (an errno for what cannot
// be put back).
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz/targets.h"
#include "fuzz/work_directory.h"
#include "platform/file_handle.h"
#include "platform/journal_format.h"
#include "platform/rollback_journal.h"

namespace kavri::fuzz {
namespace {

namespace jf = journal_format;

constexpr std::size_t kFileBytes = 4000;
constexpr uint64_t kMostOldSize = 8192;  // a made header's old size stays small

uint64_t takeLe(const uint8_t*& data, std::size_t& size, int bytes) {
    uint64_t value = 0;
    for (int i = 0; i < bytes && size > 0; ++i, ++data, --size) {
        value |= uint64_t{*data} << (8 * i);
    }
    return value;
}

}  // namespace

int runJournal(const uint8_t* data, std::size_t size) {
    static const WorkDirectory dir("journal");
    const std::string file = dir.file("J.RBX");
    std::string model(kFileBytes, '\0');
    for (std::size_t i = 0; i < model.size(); ++i) model[i] = static_cast<char>('a' + i % 26);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << model;
    FileHandles files;
    int32_t handle = 0;
    require(files.DOSOPN(file, FileHandles::kReadWrite, handle) == 0, "the file opens");
    struct stat info {};
    require(::stat(file.c_str(), &info) == 0, "the file has a device and inode");

    const int mode = size > 0 ? *data % 3 : 0;
    if (size > 0) {
        ++data;
        --size;
    }
    jf::Bytes journal;
    if (mode == 0) {
        journal.assign(data, data + size);
    } else {
        jf::Header h;
        h.oldSize = static_cast<int64_t>(takeLe(data, size, 2) % kMostOldSize);
        h.device = static_cast<uint64_t>(info.st_dev);
        h.inode = static_cast<uint64_t>(info.st_ino);
        h.storeNumber = takeLe(data, size, 8);
        journal = jf::header(h);
        if (mode == 1) {
            journal.insert(journal.end(), data, data + size);
        } else {
            // Entries the model applies too, then the cut to the old size.
            while (size >= 3) {
                const auto offset = static_cast<int64_t>(takeLe(data, size, 2) % kMostOldSize);
                const std::size_t n = std::min<std::size_t>(takeLe(data, size, 1), size);
                const std::basic_string_view<uint8_t> old(data, n);
                jf::appendEntry(journal, h.storeNumber, offset,
                                std::span(reinterpret_cast<const unsigned char*>(data), n));
                data += n;
                size -= n;
                const auto end = static_cast<std::size_t>(offset) + n;
                if (model.size() < end) model.resize(end, '\0');
                std::copy(old.begin(), old.end(), model.begin() + offset);
            }
            model.resize(static_cast<std::size_t>(h.oldSize), '\0');
        }
    }
    std::ofstream(journalPathOf(file), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(journal.data()),
               static_cast<std::streamsize>(journal.size()));

    const bool live = files.journalToUndo(handle);
    const int result = files.rollBack(handle, false);
    require(result == 0, "the rollback of a small file succeeds");
    require(!files.journalToUndo(handle), "a journal rolled back holds nothing more to undo");
    if (mode == 2) {
        require(live, "a made journal is live");
        require(readFile(file) == model, "the file is as the model of the rollback says");
    }
    files.DOSCLS(handle);
    return 0;
}

}  // namespace kavri::fuzz
