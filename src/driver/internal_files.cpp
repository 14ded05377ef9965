#include "driver/internal_files.h"

#include <cstring>
#include <string>

#include "platform/io_error.h"

namespace kavri {

namespace {

void open(ProgramContext& ctx, int unit, std::string_view name, OpenStatus status,
          std::string_view what) {
    const int err = ctx.units.open(unit, name, status, BlankMode::Zero);
    if (err != 0) {
        throw IoRuntimeError("CANNOT OPEN " + std::string(what) + " " + std::string(name) +
                             " ON UNIT " + std::to_string(unit) + ": " + std::strerror(err));
    }
}

}  // namespace

void openInternalFiles(ProgramContext& ctx, std::string_view tableFile) {
    open(ctx, ctx.cardio.ISCR, "", OpenStatus::Scratch, "SCRATCH FILE");
    open(ctx, ctx.cardio.ITAB, tableFile, OpenStatus::Old, "GENERALIZED-TABLE FILE");
}

}  // namespace kavri
