// I/O units: a unit is connected to a formatted sequential text file or to
// the console. Records are lines; a record is written as its text and "\n".
// Reading tolerates CRLF line ends and a Ctrl-Z (0x1A) that ends the data.
// Writing after reading or repositioning ends the file after the record
// written, as a sequential file does.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "common/format.h"

namespace kavri {

enum class OpenStatus {
    Old,      // the file must exist
    New,      // the file must not exist; it is created
    Scratch,  // a private temporary file without a name, removed when closed
    Unknown,  // the file is opened when it exists, else created
};

enum class CloseStatus { Keep, Delete };

class IoUnit {
  public:
    virtual ~IoUnit() = default;
    IoUnit(const IoUnit&) = delete;
    IoUnit& operator=(const IoUnit&) = delete;

    // The next record without its line end. False at the end of the file
    // (atEnd() is then true until rewind or backspace) or on a system error
    // (error() tells which).
    virtual bool readRecord(std::string& record) = 0;

    // As readRecord, with the record seen in place: the view is valid until
    // the unit is next used.
    virtual bool readRecordView(std::string_view& record) {
        const bool ok = readRecord(viewed_);
        record = viewed_;
        return ok;
    }

    // Writes one record after the current position; 0 or the system's error
    // number.
    virtual int writeRecord(std::string_view record) = 0;

    // Back to the first record.
    virtual void rewind() = 0;

    // Steps back one record; after the end of the file was read, back to just
    // after the last record, so that the next write appends.
    virtual void backspace() = 0;

    // Closes the connection; Delete also removes a named file. A scratch file
    // is always removed. 0 or the system's error number.
    virtual int close(CloseStatus status) = 0;

    // Hands the records written so far to the system, so that they survive
    // the process being stopped. 0 or the system's error number.
    virtual int flush() { return 0; }

    virtual bool isConsole() const = 0;
    virtual bool atEnd() const = 0;

    // System error number of the last failed read, 0 if it did not fail.
    int error() const { return error_; }

    BlankMode blankMode() const { return blanks_; }
    void setBlankMode(BlankMode blanks) { blanks_ = blanks; }

    // The file name as opened ("" for a scratch file) and the unit number the
    // unit table connected it to (for messages).
    const std::string& name() const { return name_; }
    int number() const { return number_; }
    void setNumber(int number) { number_ = number; }

  protected:
    IoUnit(std::string name, BlankMode blanks) : name_(std::move(name)), blanks_(blanks) {}
    int error_ = 0;

  private:
    std::string viewed_;  // the record readRecordView last gave
    std::string name_;
    BlankMode blanks_;
    int number_ = 0;
};

// Opens a file by name (trailing blanks removed) with the status, for reading
// and writing (only reading when the file allows no more). Returns 0 and sets
// unit, or the system's error number (2 for a missing OLD file, 17 for an
// existing NEW one).
int openFileUnit(std::string_view name, OpenStatus status, BlankMode blanks,
                 std::unique_ptr<IoUnit>& unit);

// A file unit keeps the start offsets of at most this many recent records.
inline constexpr std::size_t kRecordOffsetWindow = 1024;

// The number of record offsets a file unit holds now (0 for the console);
// lets tests see that the memory of a unit stays bounded.
std::size_t heldRecordOffsets(const IoUnit& unit);

// A console unit: records are read from in and written to out. Out is
// flushed before every read, so that a prompt is seen before the answer.
std::unique_ptr<IoUnit> makeConsoleUnit(std::istream& in, std::ostream& out, BlankMode blanks);

// True for the name of the console device, "CON" (any case, trailing blanks
// ignored).
bool isConsoleName(std::string_view name);

// Existence inquiry by name: the console device counts as existing; a blank
// name does not exist.
bool fileExists(std::string_view name);

// SKPEND: SKiP to the END.
// Positions the unit after its last record, so that the next write appends:
// reads record by record to the end of the file, then steps back over the
// end. Stops without stepping back at a read error. Nothing to do on the
// console.
void SKPEND(IoUnit& unit);

}  // namespace kavri
