#include "driver/program_start.h"

#include <cstdint>
#include <string>

#include "cmdline/attach.h"
#include "cmdline/limits.h"
#include "driver/assigned_files.h"
#include "driver/internal_files.h"
#include "driver/rdgent.h"
#include "platform/io_unit.h"

namespace kavri {

void startProgram(ProgramContext& ctx, AttachState& attach) {
    const CARDIO& io = ctx.cardio;
    // The names of the three opened files are not kept; the database file's
    // is, in DBNAME. Both hold the longest name the command line accepts.
    std::string name(kMaxNameLength, ' ');
    ctx.dbfile.DBNAME.assign(kMaxNameLength, ' ');
    int16_t status = 0;
    attach.deferOpens = true;
    ATTACH(attach, ctx.units, io.INP, "INPUT", "STDIN", "P=Y", name, status);
    ATTACH(attach, ctx.units, io.IOUT, "OUTPUT", "STDOUT", "P=Y", name, status);
    ATTACH(attach, ctx.units, io.IPUN, "PUNCH", "PUNCH", "   ", name, status);
    ATTACH(attach, ctx.units, 0, "RBXFILE", "KAVRBX.RBX", "NOP,P=Y,S=N", ctx.dbfile.DBNAME, status);
    ATTEND(attach, ctx.units);

    const std::string tableFile = tableFileName();
    checkAssignedFiles(attach, ctx.dbfile.DBNAME, tableFile);
    const std::string report = assignedName(attach, "OUTPUT");
    if (!isConsoleName(report)) ctx.outcome.reportName = report;
    openInternalFiles(ctx, tableFile);
    RDGENT(ctx);
    openDeferred(attach, ctx.units);
}

}  // namespace kavri
