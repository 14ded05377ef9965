// The per-call option string and the shortest keyword abbreviation.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cmdline/abbreviation.h"
#include "cmdline/attach_options.h"

namespace kavri {
namespace {

// An option string and the complete result expected from it. The first row, blanks only, shows the
// defaults; in the other rows whatever differs from it was set by the string.
struct OptionCase {
    const char* options;
    bool noOpen;
    char prompt, status, access;
    // Sixteen bits hold at most 32767, so the 99999 of one row cannot be stored, and that row
    // expects the default 512, as does the one with letters for a length.
    int16_t recordLength;
    char form;
    // Empty in every row: unknown words, an unknown letter after S= and an unusable record length
    // are all passed over without a message.
    const char* messages;
};

TEST(ParseAttachOptions, ValuesDefaultsAndMessages) {
    const std::vector<OptionCase> cases = {
        {"   ", false, 'N', 'U', 'S', 512, 'F', ""},
        {"P=Y", false, 'Y', 'U', 'S', 512, 'F', ""},
        {"NOP", true, 'N', 'U', 'S', 512, 'F', ""},
        {"  NOP  ", true, 'N', 'U', 'S', 512, 'F', ""},
        {"NOP,P=Y,S=N", true, 'Y', 'N', 'S', 512, 'F', ""},
        {"S=O F=U", false, 'N', 'O', 'S', 512, 'U', ""},
        {"S=S", false, 'N', 'S', 'S', 512, 'F', ""},
        {"S=X", false, 'N', 'U', 'S', 512, 'F', ""},
        {"A=D", false, 'N', 'U', 'D', 512, 'F', ""},
        {"A=D/128", false, 'N', 'U', 'D', 128, 'F', ""},
        {"A=D/80/Z,P=N", false, 'N', 'U', 'D', 80, 'F', ""},
        {"A=D/abc", false, 'N', 'U', 'D', 512, 'F', ""},
        {"A=D/99999", false, 'N', 'U', 'D', 512, 'F', ""},
        {"P=YES", false, 'Y', 'U', 'S', 512, 'F', ""},
        // An "=" with a blank beside it is dropped: these words name no option.
        {"P = Y", false, 'N', 'U', 'S', 512, 'F', ""},
        {"P=,S=N", false, 'N', 'N', 'S', 512, 'F', ""},
        {"Q=1 XYZ", false, 'N', 'U', 'S', 512, 'F', ""},
        {"p=y", false, 'N', 'U', 'S', 512, 'F', ""},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.options);
        // A new stream for each row, so that a message from one string cannot show up in the next.
        std::ostringstream messages;
        const AttachOptions o = parseAttachOptions(c.options, messages);
        EXPECT_EQ(o.noOpen, c.noOpen);
        EXPECT_EQ(o.prompt, c.prompt);
        EXPECT_EQ(o.status, c.status);
        EXPECT_EQ(o.access, c.access);
        EXPECT_EQ(o.recordLength, c.recordLength);
        EXPECT_EQ(o.form, c.form);
        EXPECT_EQ(messages.str(), c.messages);
    }
}

// Unlike S, the options P, A and F report a value they do not know. All three defaults are checked
// after each string, so a bad value must not disturb the other options either.
TEST(ParseAttachOptions, BadValueKeepsDefaultWithMessage) {
    struct Case {
        const char* options;
        const char* shown;
    };
    for (const Case& c : std::vector<Case>{{"P=Q", "P=Q"}, {"A=X", "A=X"}, {"F=Z", "F=Z"}}) {
        std::ostringstream messages;
        const AttachOptions o = parseAttachOptions(c.options, messages);
        EXPECT_EQ(o.prompt, 'N');
        EXPECT_EQ(o.access, 'S');
        EXPECT_EQ(o.form, 'F');
        EXPECT_EQ(messages.str(), std::string(" UNRECOGNIZED ARGUMENT: [") + c.shown +
                                      "] IN CALL TO ATTACH. DEFAULT USED.)\n");
    }
}

TEST(ShortestAbbreviation, FirstCharactersThatBeginNoEarlierKeyword) {
    struct Case {
        const char* keyword;
        std::vector<std::string> earlier;
        int length;
        // True when even the full keyword begins an earlier one, as IN does INPUT, or equals it.
        // No length can tell the two apart then, and the expected length is 1.
        bool collision;
    };
    const std::vector<Case> cases = {
        {"INPUT", {}, 1, false},
        {"OUTPUT", {"INPUT"}, 1, false},
        {"RBXFILE", {"INPUT", "OUTPUT", "PUNCH"}, 1, false},
        {"INFILE", {"INPUT"}, 3, false},
        {"INK", {"INPUT", "INFILE"}, 3, false},
        {"PUNCHES", {"PUNCH"}, 6, false},
        {"IN", {"INPUT"}, 1, true},
        {"INPUT", {"INPUT"}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        const Abbreviation a = shortestAbbreviation(c.keyword, c.earlier);
        EXPECT_EQ(a.length, c.length);
        EXPECT_EQ(a.collision, c.collision);
    }
}

}  // namespace
}  // namespace kavri
