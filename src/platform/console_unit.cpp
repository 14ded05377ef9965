// A unit connected to the console: records come from an input stream and go
// to an output stream. A console has no positions, so rewind and backspace
// only clear the end-of-file condition.

#include <cerrno>
#include <istream>
#include <ostream>
#include <string>

#include "platform/io_unit.h"

namespace kavri {

namespace {

constexpr char kCtrlZ = '\x1A';

class ConsoleUnit final : public IoUnit {
  public:
    ConsoleUnit(std::istream& in, std::ostream& out, BlankMode blanks)
        : IoUnit("CON", blanks), in_(in), out_(out) {}

    bool readRecord(std::string& record) override {
        error_ = 0;
        record.clear();
        if (atEnd_) return false;
        out_.flush();
        if (!std::getline(in_, record)) {
            record.clear();
            if (in_.bad()) {
                error_ = EIO;
            } else {
                atEnd_ = true;
            }
            return false;
        }
        // Ctrl-Z ends the console's input, as it does a file's data.
        if (const std::size_t z = record.find(kCtrlZ); z != std::string::npos) {
            record.resize(z);
            if (record.empty()) {
                atEnd_ = true;
                return false;
            }
        }
        if (!record.empty() && record.back() == '\r') record.pop_back();
        return true;
    }

    int writeRecord(std::string_view record) override {
        errno = 0;
        out_ << record << '\n';
        return failure();
    }

    void rewind() override { clearEnd(); }
    void backspace() override { clearEnd(); }

    int close(CloseStatus) override { return flush(); }

    int flush() override {
        errno = 0;
        out_.flush();
        return failure();
    }

    bool isConsole() const override { return true; }
    bool atEnd() const override { return atEnd_; }

  private:
    // 0, or the system's reason when the stream failed (a stream keeps none
    // of its own).
    int failure() const {
        if (out_) return 0;
        return errno != 0 ? errno : EIO;
    }

    void clearEnd() {
        if (atEnd_) {
            atEnd_ = false;
            in_.clear();
        }
    }

    std::istream& in_;
    std::ostream& out_;
    bool atEnd_ = false;
};

}  // namespace

std::unique_ptr<IoUnit> makeConsoleUnit(std::istream& in, std::ostream& out, BlankMode blanks) {
    return std::make_unique<ConsoleUnit>(in, out, blanks);
}

}  // namespace kavri
