// The program's records, one instance each per run.
//
// Lifetimes: the initial values hold at load time; DEFLTS sets the deck
// defaults after each deck is read; HPSEEN and ZWSEEN are cleared at the start
// of each basin pass; a BN card sets BNAME and clears NBND, BASEEN and SISEEN.
// Everything else keeps its value from basin to basin and deck to deck until
// a card sets it.
#pragma once

#include "records/basin.h"
#include "records/cardio.h"
#include "records/database_file.h"
#include "records/general_tables.h"
#include "records/isohyets.h"
#include "records/plot_state.h"
#include "records/pmp.h"
#include "records/pmp_fits.h"
#include "records/punch_options.h"
#include "records/storm_params.h"
#include "records/subbasins.h"
#include "records/timing.h"

namespace kavri {

struct ProgramRecords {
    CARDIO cardio;
    CARDSN cardsn;
    BASIN basin;
    PMPCOM pmpcom;
    STMPAR stmpar;
    ISOHYT isohyt;
    TIMDST timdst;
    PUNOPT punopt;
    DBFILE dbfile;
    GENTAB gentab;
    PlotState plot;
    SUBBAS subbas;
    PmpFits pmpFits;  // PMPSIX's fits, reused when the depths come again
};

}  // namespace kavri
