// A database file as it lies on the disk, read whole (or in pages as they
// are asked for) independently of the library's buffers: 127 little-endian
// words in each 512-byte slot. Every read is bounds-checked, so a damaged
// file can be walked safely.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dbstore/constants.h"
#include "platform/file_descriptor.h"
#include "rbxmnt/file_bytes.h"

namespace kavri::rbxmnt {

class FilePages;

class FileImage {
  public:
    // The file's bytes; nullopt with a reason when it cannot be read.
    static std::optional<FileImage> load(const std::filesystem::path& path, std::string& error);
    // The same through a file open for reading (from its start).
    static std::optional<FileImage> read(const FileDescriptor& file, std::string& error);
    static FileImage fromBytes(std::vector<uint8_t> bytes);
    // The file open for reading, read in pages as its words are asked for;
    // the file must stay open while the image (or a copy of it) is used.
    static std::optional<FileImage> paged(const FileDescriptor& file, std::string& error);

    // The word at a word address; 0 for an address below 1 or beyond the disk.
    int32_t word(int64_t address) const;
    // n words from address on (zeros where the disk has none).
    std::vector<int32_t> words(int64_t address, int64_t n) const;
    // n characters from the word at address on, first character in the low byte.
    std::string text(int64_t address, int n) const;
    // The same as words(), into out: a slot's words at a time.
    void copyWords(int64_t address, int64_t n, int32_t* out) const;

    // The highest address whose four bytes all lie on the disk (0 for none).
    int64_t lastAddressOnDisk() const;
    int64_t byteCount() const;

  private:
    explicit FileImage(FileBytes bytes)
        : bytes_(std::move(bytes)),
          lastAddress_(lastAddressOf(static_cast<int64_t>(bytes_.size()))) {}
    static int64_t lastAddressOf(int64_t size);
    FileBytes bytes_;
    int64_t lastAddress_ = 0;
    std::shared_ptr<FilePages> pages_;  // set when read in pages
};

// Words of the image read at once (a bin, an information block) and then
// taken from memory: the same answers as the image's own word() and text(),
// which serve the addresses outside the block.
class WordBlock {
  public:
    explicit WordBlock(const FileImage& image) : image_(image) {}
    WordBlock(const WordBlock&) = delete;
    WordBlock& operator=(const WordBlock&) = delete;
    // Reads n words from address on.
    void load(int64_t address, int64_t n);
    int32_t word(int64_t address) const {
        const int64_t k = address - first_;
        return k >= 0 && k < size_ ? words_[static_cast<std::size_t>(k)] : image_.word(address);
    }
    std::string text(int64_t address, int n) const;
    // Whether every word from first to last (addresses) is zero.
    bool zeroes(int64_t first, int64_t last) const;
    // The same characters without a copy where the block holds them, else
    // in scratch.
    std::string_view chars(int64_t address, int n, std::string& scratch) const {
        if constexpr (std::endian::native == std::endian::little) {
            const int64_t k = address - first_;
            if (n >= 0 && k >= 0 && k + (n + kCharsPerWord - 1) / kCharsPerWord <= size_) {
                return {reinterpret_cast<const char*>(words_ + k), static_cast<std::size_t>(n)};
            }
        }
        return charsCopied(address, n, scratch);
    }

  private:
    std::string_view charsCopied(int64_t address, int n, std::string& scratch) const;

    // A record's words fit in the block itself; more go to the heap.
    static constexpr std::size_t kInlineWords = 128;

    const FileImage& image_;
    int64_t first_ = 0;
    int64_t size_ = 0;
    std::array<int32_t, kInlineWords> inline_{};
    std::vector<int32_t> heap_;
    const int32_t* words_ = inline_.data();
};

// Byte offset of the word at a word address (1-based).
int64_t byteOffset(int64_t address);

}  // namespace kavri::rbxmnt
