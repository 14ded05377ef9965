// An open file owned by one object, closed when it goes: opened for reading
// or for reading and writing, made new, or made without a name in a folder
// and linked in later. Reads at an offset retry when a signal interrupts
// them. Failures come back as errno values, which the caller words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kavri {

class FileDescriptor {
  public:
    enum class Access { read, readWrite };

    FileDescriptor() = default;
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // An existing file; not open, with error set, when it cannot be opened.
    // noFollow refuses a symbolic link.
    static FileDescriptor open(const std::string& path, Access access, int& error,
                               bool noFollow = false);
    // A file that must not exist yet, for reading and writing, with the
    // permission bits given (umask applied).
    static FileDescriptor createNew(const std::string& path, unsigned mode, int& error);
    // A file without a name in the folder, for reading and writing, where
    // the file system can make one.
    static FileDescriptor unnamedIn(const std::string& folder, unsigned mode, int& error);

    bool isOpen() const { return fd_ >= 0; }
    // For the locks of platform/file_locks.h; -1 when not open.
    int fd() const { return fd_; }
    void close();

    // The size in bytes of a regular file; nullopt for anything else.
    std::optional<int64_t> regularFileSize() const;
    // Whether path, not following a last symbolic link, names this file.
    bool isEntry(const std::string& path) const;
    // Gives an unnamed file the name path; errno on failure (EEXIST when
    // the name is taken), 0 on success.
    int linkAs(const std::string& path) const;
    // Reads up to n bytes at offset into data: the count read (0 at the end
    // of the file), or -1 on an error.
    int64_t readAt(void* data, std::size_t n, int64_t offset) const;

  private:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    int fd_ = -1;
};

// Removes the name; whether it was removed.
bool removeFileName(const std::string& path);

// The process's own number, for names no other process makes.
int64_t processNumber();

}  // namespace kavri
