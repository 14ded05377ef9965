#include "driver/program_start.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cmdline/attach.h"
#include "cmdline/limits.h"
#include "cmdline/stray_word.h"
#include "common/stop.h"
#include "common/text.h"
#include "driver/assigned_files.h"
#include "driver/internal_files.h"
#include "driver/rdgent.h"
#include "platform/io_unit.h"

namespace kavri {

namespace {

// The program's keywords, in the order of its calls.
constexpr std::array<std::string_view, 5> kKeywords = {"INPUT", "OUTPUT", "PUNCH", "RBXFILE",
                                                       "JSON"};

// The first keyword that the command line did not give (by its first letter,
// the abbreviation each allows): the one a bare file name most likely meant.
std::string_view keywordNotGiven(const SubstitutionTable& table) {
    for (const std::string_view keyword : kKeywords) {
        bool given = false;
        for (int i = 0; i < table.size(); ++i) {
            const std::string_view k = trimRight(table.entry(i).keyword);
            given = given || (!k.empty() && keyword.starts_with(k));
        }
        if (!given) return keyword;
    }
    return {};
}

}  // namespace

StartedFiles startProgram(ProgramContext& ctx, AttachState& attach) {
    const CARDIO& io = ctx.cardio;
    // The names of the three opened files are not kept; the database file's
    // is, in DBNAME. Both hold the longest name the command line accepts.
    std::string name(kMaxNameLength, ' ');
    ctx.dbfile.DBNAME.assign(kMaxNameLength, ' ');
    int16_t status = 0;
    attach.deferOpens = true;
    try {
        ATTACH(attach, ctx.units,
               {.IUNIT = io.INP, .KEYWORD = "INPUT", .DEFAULT = "STDIN", .OPTIONS = "P=Y"}, name,
               status);
    } catch (const StrayWord& stray) {
        const std::string_view keyword = keywordNotGiven(attach.substitutions);
        if (keyword.empty()) throw;
        throw ProgramStop(std::string(stray.what()) + "; did you mean " + std::string(keyword) +
                              "=" + stray.word() + "?",
                          stray.exitStatus());
    }
    ATTACH(attach, ctx.units,
           {.IUNIT = io.IOUT, .KEYWORD = "OUTPUT", .DEFAULT = "STDOUT", .OPTIONS = "P=Y"}, name,
           status);
    ATTACH(attach, ctx.units,
           {.IUNIT = io.IPUN, .KEYWORD = "PUNCH", .DEFAULT = "PUNCH", .OPTIONS = "   "}, name,
           status);
    ATTACH(attach, ctx.units,
           {.IUNIT = 0, .KEYWORD = "RBXFILE", .DEFAULT = "KAVRBX.RBX", .OPTIONS = "NOP,P=Y,S=N"},
           ctx.dbfile.DBNAME, status);
    // The results file, none by default.
    std::string results(kMaxNameLength, ' ');
    ATTACH(attach, ctx.units, {.IUNIT = 0, .KEYWORD = "JSON", .DEFAULT = "", .OPTIONS = "NOP"},
           results, status);
    ATTEND(attach, ctx.units);

    StartedFiles files;
    files.results = std::string(trimRight(results));
    files.tableFile = tableFileName();
    const std::string& tableFile = files.tableFile;
    checkAssignedFiles(attach, ctx.dbfile.DBNAME, tableFile, files.results);
    files.input = assignedName(attach, "INPUT");
    if (files.input.empty() || isConsoleName(files.input)) files.input = "CON";
    const std::string report = assignedName(attach, "OUTPUT");
    if (!isConsoleName(report)) ctx.outcome.reportName = report;
    openInternalFiles(ctx, tableFile);
    RDGENT(ctx);
    openDeferred(attach, ctx.units);
    return files;
}

}  // namespace kavri
