// The database library for one run of a subcommand: a fresh run-wide state,
// every line it writes sent to the error stream, the message level asked
// for, and anything it prints on standard output sent there too (or nowhere
// at level 0), so that standard output carries data only. The library's
// state ends with the session; files still open are then closed without
// writing their buffers, as after a fatal error.
#pragma once

#include <iosfwd>
#include <streambuf>

#include "dbstore/library_state.h"

namespace kavri::rbxmnt {

class LibrarySession {
  public:
    LibrarySession(std::ostream& err, int messageLevel);
    ~LibrarySession();
    LibrarySession(const LibrarySession&) = delete;
    LibrarySession& operator=(const LibrarySession&) = delete;

    LibraryState lib;  // the session's own library state

  private:
    // A stream buffer that drops everything.
    class NullBuffer : public std::streambuf {
      protected:
        int overflow(int c) override { return traits_type::not_eof(c); }
        std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    };

    NullBuffer discard_;  // before savedCout_, which may point at it
    std::streambuf* savedCout_;
};

}  // namespace kavri::rbxmnt
