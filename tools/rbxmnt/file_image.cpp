/*
 * Answers reads by word address from a file's bytes, held whole in bytes_ or fetched through
 * FilePages when pages_ is set. byteOffset turns an address into a place in the file, and
 * lastAddress_ is the bound beyond which words read as zero. WordBlock takes a run of words
 * through copyWords and answers from that copy, turning to the image for addresses outside it.
 * Little-endian machines can copy the words as raw bytes; others put them together byte by byte.
 */
#include "rbxmnt/file_image.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "dbstore/constants.h"
#include "platform/file_queries.h"
#include "rbxmnt/file_pages.h"

namespace kavri::rbxmnt {

int64_t byteOffset(int64_t address) {
    // The 127 words fill 508 of a slot's 512 bytes and the last four are skipped: address 127 lies
    // at byte 504, address 128 at byte 512.
    return (address - 1) / kRecordWords * kSlotBytes + (address - 1) % kRecordWords * kCharsPerWord;
}

std::optional<FileImage> FileImage::load(const std::filesystem::path& path, std::string& error) {
    if (!isRegularFile(path)) {
        error = "not a regular file";
        return std::nullopt;
    }
    int openError = 0;
    const FileDescriptor file =
        FileDescriptor::open(path.string(), FileDescriptor::Access::read, openError);
    if (!file.isOpen()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return read(file, error);
}

std::optional<FileImage> FileImage::read(const FileDescriptor& file, std::string& error) {
    const std::optional<int64_t> size = file.regularFileSize();
    if (!size) {
        error = "not a regular file";
        return std::nullopt;
    }
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    FileBytes bytes;
    // Room for the whole file and one more chunk, so the resize before the final empty read does
    // not reallocate unless the file has grown meanwhile.
    bytes.reserve(static_cast<std::size_t>(*size) + kChunk);
    for (;;) {
        const std::size_t have = bytes.size();
        bytes.resize(have + kChunk);
        const int64_t n = file.readAt(bytes.data() + have, kChunk, static_cast<int64_t>(have));
        if (n < 0) {
            error = "read error";
            return std::nullopt;
        }
        // A read may bring less than a chunk; cutting back to what came keeps the next offset
        // right. Only an empty read ends the loop, not the size taken before.
        bytes.resize(have + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    return FileImage(std::move(bytes));
}

FileImage FileImage::fromBytes(std::vector<uint8_t> bytes) {
    return FileImage(FileBytes(bytes.begin(), bytes.end()));
}

std::optional<FileImage> FileImage::paged(const FileDescriptor& file, std::string& error) {
    const std::optional<int64_t> size = file.regularFileSize();
    if (!size) {
        error = "not a regular file";
        return std::nullopt;
    }
    FileImage image({});
    image.pages_ = std::make_shared<FilePages>(file, *size);
    // bytes_ is empty here, so the constructor set the bound to 0; unless it is taken from the
    // file's size, every word would read as 0.
    image.lastAddress_ = lastAddressOf(*size);
    return image;
}

int64_t FileImage::byteCount() const {
    return pages_ ? pages_->size() : static_cast<int64_t>(bytes_.size());
}

int32_t FileImage::word(int64_t address) const {
    if (address < 1 || address > lastAddress_) return 0;
    const auto at = static_cast<std::size_t>(byteOffset(address));
    if (pages_) return static_cast<int32_t>(pages_->word(static_cast<int64_t>(at)));
    const uint8_t* b = bytes_.data() + at;
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 |
                                static_cast<uint32_t>(b[3]) << 24);
}

std::vector<int32_t> FileImage::words(int64_t address, int64_t n) const {
    std::vector<int32_t> out(static_cast<std::size_t>(std::max<int64_t>(n, 0)));
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = word(address + static_cast<int64_t>(k));
    }
    return out;
}

namespace {

// n characters of the words that word(k) gives for k = 0, 1, ...
template <typename Word>
std::string charactersOf(int n, Word word) {
    std::string s(static_cast<std::size_t>(std::max(n, 0)), '\0');
    for (std::size_t i = 0; i < s.size(); i += kCharsPerWord) {
        auto u = static_cast<uint32_t>(word(static_cast<int64_t>(i / kCharsPerWord)));
        const std::size_t end = std::min(s.size(), i + kCharsPerWord);
        // Each shift brings the next character into the low byte. For n = 6 the first word gives
        // four characters and the second two.
        for (std::size_t k = i; k < end; ++k, u >>= 8) s[k] = static_cast<char>(u & 0xFFu);
    }
    return s;
}

}  // namespace

std::string FileImage::text(int64_t address, int n) const {
    return charactersOf(n, [&](int64_t k) { return word(address + k); });
}

void FileImage::copyWords(int64_t address, int64_t n, int32_t* out) const {
    while (n > 0) {
        // The run of words up to the end of the slot, all on the disk or none.
        const int64_t inSlot = kRecordWords - (address - 1) % kRecordWords;
        // Below address 1 the remainder can be negative and inSlot longer than a slot, so those
        // words go one at a time.
        const int64_t run = std::min(n, address < 1 ? 1 : inSlot);
        // A run that passes the last address on the disk goes word by word, which turns its tail
        // into zeros.
        if (address < 1 || address + run - 1 > lastAddress_) {
            for (int64_t k = 0; k < run; ++k) out[k] = word(address + k);
        } else if (pages_) {
            pages_->words(byteOffset(address), run, out);
        } else {
            const uint8_t* b = bytes_.data() + byteOffset(address);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(out, b, static_cast<std::size_t>(run) * kCharsPerWord);
                b += run * kCharsPerWord;
                address += run;
                out += run;
                n -= run;
                continue;
            }
            for (int64_t k = 0; k < run; ++k, b += kCharsPerWord) {
                out[k] = static_cast<int32_t>(
                    static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                    static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
            }
        }
        address += run;
        out += run;
        n -= run;
    }
}

void WordBlock::load(int64_t address, int64_t n) {
    first_ = address;
    size_ = std::max<int64_t>(n, 0);
    int32_t* into = inline_.data();
    // words_ points into this object or its heap, which is why a block cannot be copied. Another
    // load overwrites or frees what earlier views from chars() refer to.
    if (static_cast<std::size_t>(size_) > kInlineWords) {
        heap_.resize(static_cast<std::size_t>(size_));
        into = heap_.data();
    }
    words_ = into;
    image_.copyWords(address, size_, into);
}

std::string WordBlock::text(int64_t address, int n) const {
    const int64_t k = address - first_;
    // Rounded up: 6 characters need 2 words, and both must lie in the block.
    const int64_t words = (std::max(n, 0) + kCharsPerWord - 1) / kCharsPerWord;
    if constexpr (std::endian::native == std::endian::little) {
        // The words' bytes are the characters in order, first in the low byte.
        if (k >= 0 && k + words <= size_) {
            std::string s(static_cast<std::size_t>(std::max(n, 0)), '\0');
            std::memcpy(s.data(), words_ + k, s.size());
            return s;
        }
    }
    return charactersOf(n, [&](int64_t w) { return word(address + w); });
}

int64_t FileImage::lastAddressOnDisk() const {
    return lastAddress_;
}

int64_t FileImage::lastAddressOf(int64_t size) {
    const int64_t fullSlots = size / kSlotBytes;
    // A word at the end counts only with all its four bytes: 1000 bytes are one slot and 488 more,
    // so the last address is 127 + 122 = 249.
    const int64_t tailWords = std::min<int64_t>(size % kSlotBytes / kCharsPerWord, kRecordWords);
    return fullSlots * kRecordWords + tailWords;
}

bool WordBlock::zeroes(int64_t first, int64_t last) const {
    static constexpr std::array<int32_t, kInlineWords> kZeros{};
    const int64_t k = first - first_;
    const int64_t n = last - first + 1;
    // The single comparison needs the whole range inside the block and no longer than kZeros;
    // other ranges are tested word by word below. An empty range counts as zero either way.
    if (k >= 0 && n >= 0 && k + n <= size_ && n <= static_cast<int64_t>(kZeros.size())) {
        return std::memcmp(words_ + k, kZeros.data(),
                           static_cast<std::size_t>(n) * sizeof(int32_t)) == 0;
    }
    for (int64_t a = first; a <= last; ++a) {
        const int64_t k = a - first_;
        if ((k >= 0 && k < size_ ? words_[static_cast<std::size_t>(k)] : image_.word(a)) != 0) {
            return false;
        }
    }
    return true;
}

std::string_view WordBlock::charsCopied(int64_t address, int n, std::string& scratch) const {
    const int64_t k = address - first_;
    const int64_t words = (std::max(n, 0) + kCharsPerWord - 1) / kCharsPerWord;
    if constexpr (std::endian::native == std::endian::little) {
        if (k >= 0 && k + words <= size_) {
            return {reinterpret_cast<const char*>(words_ + k),
                    static_cast<std::size_t>(std::max(n, 0))};
        }
    }
    // The view now refers to scratch and lasts only until the caller changes or drops that string.
    scratch = text(address, n);
    return scratch;
}

}  // namespace kavri::rbxmnt
