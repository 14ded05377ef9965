// Starting the library's run-wide state, and the run's date and time texts.
#include <string>

#include "common/text.h"
#include "dates/date_text_out.h"
#include "dates/time_text.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/messages.h"
#include "platform/rollback_journal.h"

namespace kavri {

namespace {
constexpr int kMaxCharsPerWord = 10;
constexpr int kClockText = 10;
}  // namespace

void checkWordConstant(LibraryState& lib, int charsPerWord) {
    if (charsPerWord >= 1 && charsPerWord <= kMaxCharsPerWord) {
        return;
    }
    // With no message unit chosen yet, the default is set so that the messages below have a unit
    // to go to before ABORT.
    if (lib.messageUnit == 0) {
        lib.messageUnit = kDefaultMessageUnit;
    }
    writeMessage(lib, " **** RBX **** Apparent installiation error in ZINIT");
    writeMessage(lib, " Illegal Value for the number of characters per integer word:" +
                          fmtInt(charsPerWord, 8));
    writeMessage(lib, " Check that block data ZBKDAT was loaded");
    ABORT(lib);
}

// Both texts come back kSettingText characters wide. The date is fetched into a wider field and
// its blanks squeezed out, while the time is fetched wide and then fitted to the width.
void NOWTXT(LibraryState& lib, std::string& CDATE, std::string& CTIME) {
    std::string date(kClockText, ' ');
    CURDTX(lib.clock, date);
    CDATE.assign(kSettingText, ' ');
    int count = 0;
    SQZBLK(date, CDATE, count);
    CTIME.assign(kClockText, ' ');
    CURTTX(lib.clock, CTIME);
    CTIME = fixedText(CTIME, kSettingText);
}

// The word constant is checked before any state is set. The settings then get their starting
// values, the date and time are taken from lib.clock, and the buffer pool is emptied.
void ZINIT(LibraryState& lib) {
    checkWordConstant(lib, kCharsPerWord);
    PendingSettings& settings = lib.LIBSET;
    settings.dataType = 0;
    settings.compression = 0;
    settings.qualityFlags = 0;
    settings.recordVersion = 1;
    lib.fileTag = fixedText(kFileTag, kSettingText);
    NOWTXT(lib, settings.dateText, settings.timeText);
    // Buffers are marked as holding no record and their write flags cleared without anything being
    // written out. Running this while changes wait in the pool would drop them.
    for (PoolBuffer& buffer : lib.BUFPOL.buffers) {
        buffer.currentRecord = -1;
        buffer.writeFlag = 0;
        buffer.saveRecord = false;
        buffer.lockFlag = false;
    }
    lib.BUFPOL.JBUFF = 0;
    lib.options.durable = durableStoresRequested();
    if (messageAt(lib, msg::kTrace)) {
        writeMessage(lib, "-----RBX---ZINIT:  Exit");
    }
}

void ensureLibraryInitialised(LibraryState& lib) {
    // The flag is set after ZINIT returns, so a start that ends in an exception is tried again on
    // the next call.
    if (!lib.initialised) {
        ZINIT(lib);
        lib.initialised = true;
    }
}

}  // namespace kavri
