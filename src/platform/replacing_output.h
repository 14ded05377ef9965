// Files written whole or not at all: every output of the program and the
// tools is replaced by one rule.
//
//  - The new contents go to a temporary file in the folder of the file
//    replaced (".NAME.XXXXXX"), or, for a library that creates the file
//    itself by name, to NAME in a private folder there (".NAME.XXXXXX/").
//  - At the commit the temporary file is flushed to the disk (fsync), given
//    its mode, renamed over the target, and the folder is flushed so that
//    the rename lasts too.
//  - A target that is a symbolic link: the file it names is replaced (in
//    that file's folder) and the link stays a link. A target with several
//    hard links: the name given gets the new file, the other names keep the
//    old contents.
//  - The new file has the permissions of the file it replaces, or, when
//    there is none, those of a new file (0666 less the umask).
//  - Any failure (creating the temporary, a write, the flush, the close,
//    the rename) leaves the target as it was, byte for byte, and removes
//    the temporary. Failures are errno values, for the caller's message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kavri {

// The bytes written through it.
class ReplacingOutput {
  public:
    explicit ReplacingOutput(std::string path);
    ~ReplacingOutput();  // removes the temporary file unless committed
    ReplacingOutput(const ReplacingOutput&) = delete;
    ReplacingOutput& operator=(const ReplacingOutput&) = delete;

    // The errno of creating the temporary file, 0 when it was created.
    int createError() const { return createError_; }
    // False once any write (or the creation) has failed.
    bool write(std::string_view bytes);
    // Flushes, closes and renames: 0, or the errno of the first failure of
    // the file's whole life (the temporary file is then removed).
    int commit();

  private:
    std::string target_;  // with links followed
    std::string temporary_;
    int mode_ = 0;
    int fd_ = -1;
    int createError_ = 0;
    int error_ = 0;
};

// A path for a library that creates the file and reports its write errors
// when it closes it (GDAL): the caller creates temporary(), closes it,
// checks the close, and then commits.
class ReplacingPath {
  public:
    // With `fromTarget` the temporary file starts as a copy of the target,
    // for a library that updates a file in place (no file when there is no
    // target).
    explicit ReplacingPath(std::string path, bool fromTarget = false);
    ~ReplacingPath();  // removes the private folder unless committed
    ReplacingPath(const ReplacingPath&) = delete;
    ReplacingPath& operator=(const ReplacingPath&) = delete;

    int createError() const { return createError_; }
    // In a folder of its own, with the target's name (drivers go by it).
    const std::string& temporary() const { return temporary_; }
    // Flushes the closed file, renames it over the target, removes the
    // private folder: 0 or the errno of the failure.
    int commit();

  private:
    std::string target_;
    std::string folder_;  // the private folder
    std::string temporary_;
    int mode_ = 0;
    int createError_ = 0;
    bool committed_ = false;
};

// Replaces `target` by the complete file `temporary` that the caller wrote
// and closed in the target's folder, by the rule above: 0 or an errno (the
// temporary is then left for the caller to remove).
int replaceFile(const std::string& temporary, const std::string& target);

}  // namespace kavri
