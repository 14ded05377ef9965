/*
 * Fills the generalized tables in file order, GTAB for each m and then GTAB5, through one reader
 * that is given a different store function each time. The tables follow one another without a gap,
 * so an error's line number can be worked out from the table and row alone.
 */
#include "driver/rdgent.h"

#include <array>
#include <string>

#include "platform/io_error.h"
#include "platform/unit_format.h"

namespace kavri {

namespace {

constexpr int kLinesPerTable = 1 + 2 * GENTAB::NAREA;

// Reads one table into value(i, k) for i = 1..19, k = 1..33. table counts
// from 1 and places the table's lines in the file for messages.
template <typename Put>
void readTable(ProgramContext& ctx, int table, Put put) {
    static const Format title = Format::constant("(A1)");
    static const Format row = Format::constant("(10F8.0)");
    IoUnit& unit = ctx.units.at(ctx.cardio.ITAB);
    const int titleLine = 1 + (table - 1) * kLinesPerTable;

    auto fail = [&](int line, const ReadResult& r) {
        std::string reason = r.status == ReadResult::Status::EndOfFile
                                 ? "the file ends early"
                                 : "field '" + r.field + "' is not a number";
        throw IoRuntimeError("GENERALIZED-TABLE FILE " + unit.name() + ": LINE " +
                             std::to_string(line) + ": " + reason);
    };

    std::string dummy(1, ' ');
    ReadResult r = readFormatted(unit, title, {&dummy});
    if (!r.ok()) fail(titleLine, r);
    for (int k = 1; k <= GENTAB::NAREA; ++k) {
        // The row is collected here first, so put sees only rows that were read whole.
        std::array<float, GENTAB::NISO> values{};
        std::array<InItem, GENTAB::NISO> items;
        for (std::size_t i = 0; i < values.size(); ++i) items[i] = &values[i];
        r = readFormatted(unit, row, items);
        if (!r.ok()) fail(titleLine + 2 * k - 1 + (r.item > 10 ? 1 : 0), r);
        for (int i = 1; i <= GENTAB::NISO; ++i) put(i, k, values[static_cast<std::size_t>(i - 1)]);
    }
}

}  // namespace

void RDGENT(ProgramContext& ctx) {
    ctx.units.at(ctx.cardio.ITAB).rewind();
    GENTAB& g = ctx.gentab;
    for (int m = 1; m <= GENTAB::NTAB; ++m) {
        readTable(ctx, m, [&](int i, int k, float v) { g.GTAB(i, k, m) = v; });
    }
    readTable(ctx, GENTAB::NTAB + 1, [&](int i, int k, float v) { g.GTAB5(i, k) = v; });
}

}  // namespace kavri
