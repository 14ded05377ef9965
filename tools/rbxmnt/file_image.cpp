#include "rbxmnt/file_image.h"

#include <algorithm>
#include <system_error>

#include "dbstore/constants.h"
#include "rbxmnt/file_pages.h"

namespace kavri::rbxmnt {

int64_t byteOffset(int64_t address) {
    return (address - 1) / kRecordWords * kSlotBytes + (address - 1) % kRecordWords * kCharsPerWord;
}

std::optional<FileImage> FileImage::load(const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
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
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(*size) + kChunk);
    for (;;) {
        const std::size_t have = bytes.size();
        bytes.resize(have + kChunk);
        const int64_t n = file.readAt(bytes.data() + have, kChunk, static_cast<int64_t>(have));
        if (n < 0) {
            error = "read error";
            return std::nullopt;
        }
        bytes.resize(have + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    return FileImage(std::move(bytes));
}

FileImage FileImage::fromBytes(std::vector<uint8_t> bytes) {
    return FileImage(std::move(bytes));
}

std::optional<FileImage> FileImage::paged(const FileDescriptor& file, std::string& error) {
    const std::optional<int64_t> size = file.regularFileSize();
    if (!size) {
        error = "not a regular file";
        return std::nullopt;
    }
    FileImage image({});
    image.pages_ = std::make_shared<FilePages>(file, *size);
    return image;
}

int64_t FileImage::byteCount() const {
    return pages_ ? pages_->size() : static_cast<int64_t>(bytes_.size());
}

uint8_t FileImage::byte(std::size_t offset) const {
    return pages_ ? pages_->byte(static_cast<int64_t>(offset)) : bytes_[offset];
}

int32_t FileImage::word(int64_t address) const {
    if (address < 1 || address > lastAddressOnDisk()) {
        return 0;
    }
    const auto at = static_cast<std::size_t>(byteOffset(address));
    uint32_t u = 0;
    for (std::size_t b = 0; b < kCharsPerWord; ++b) {
        u |= static_cast<uint32_t>(byte(at + b)) << (8 * b);
    }
    return static_cast<int32_t>(u);
}

std::vector<int32_t> FileImage::words(int64_t address, int64_t n) const {
    std::vector<int32_t> out(static_cast<std::size_t>(std::max<int64_t>(n, 0)));
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k] = word(address + static_cast<int64_t>(k));
    }
    return out;
}

std::string FileImage::text(int64_t address, int n) const {
    std::string s;
    uint32_t u = 0;
    for (int i = 0; i < n; ++i) {
        if (i % kCharsPerWord == 0) u = static_cast<uint32_t>(word(address + i / kCharsPerWord));
        s.push_back(static_cast<char>((u >> (8 * (i % kCharsPerWord))) & 0xFFu));
    }
    return s;
}

int64_t FileImage::lastAddressOnDisk() const {
    const int64_t size = byteCount();
    const int64_t fullSlots = size / kSlotBytes;
    const int64_t tailWords = std::min<int64_t>(size % kSlotBytes / kCharsPerWord, kRecordWords);
    return fullSlots * kRecordWords + tailWords;
}

}  // namespace kavri::rbxmnt
