/*
 * Turns the option string of one ATTACH call into an AttachOptions, starting from the defaults and
 * changing only what the string names. The text is trimmed, its separators are evened out, and it
 * is split at blanks; each word is then read by its letter, its "=" and the first character of its
 * value. Words are taken from left to right, so a repeated option keeps its last accepted value.
 * Matching is case-sensitive.
 */
#include "cmdline/attach_options.h"

#include <charconv>
#include <string>
#include <vector>

namespace kavri {

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    const std::size_t end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

// Commas become blanks; an "=" with a blank, "=" or "/" directly beside it
// is dropped, so that "P=" with nothing after it names no option.
std::string normalised(std::string_view text) {
    std::string commas(text);
    for (char& c : commas) {
        if (c == ',') c = ' ';
    }
    auto detached = [](char c) { return c == ' ' || c == '=' || c == '/'; };
    std::string out;
    for (std::size_t i = 0; i < commas.size(); ++i) {
        if (commas[i] == '=') {
            // Neighbours are looked up in the unedited copy, not in out, so both signs of "P==Y"
            // see each other and both go. "P=,S=N" becomes "P S=N", where P alone is ignored,
            // while the sign in "A=D/128" touches only letters and stays.
            const bool before = i > 0 && detached(commas[i - 1]);
            const bool after = i + 1 < commas.size() && detached(commas[i + 1]);
            if (before || after) continue;
        }
        out += commas[i];
    }
    return out;
}

// Runs of blanks produce no empty words. The views point into text, which must outlive the result.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t begin = text.find_first_not_of(' ', pos);
        if (begin == std::string_view::npos) break;
        std::size_t end = text.find(' ', begin);
        if (end == std::string_view::npos) end = text.size();
        out.push_back(text.substr(begin, end - begin));
        pos = end;
    }
    return out;
}

// Shows the letter, the "=" and one character of the value, so "P=MAYBE" is reported as [P=M].
void unrecognized(std::ostream& messages, std::string_view word, char value) {
    messages << " UNRECOGNIZED ARGUMENT: [" << word.substr(0, 2) << value
             << "] IN CALL TO ATTACH. DEFAULT USED.)\n";
}

// "D/n[/c]": the record length n, when it is a whole number that fits.
void readRecordLength(std::string_view word, int16_t& recordLength) {
    // "D/128/X" is cut after the first slash to "128/X" and then at the next one to "128". Without
    // a slash the length keeps its default.
    const std::size_t slash = word.find('/');
    if (slash == std::string_view::npos) return;
    std::string_view piece = word.substr(slash + 1);
    piece = piece.substr(0, piece.find('/'));
    piece = trimmed(piece);
    int value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be digits and the value 1 to 32767, the range int16_t can hold; "12X",
    // "0" and "40000" all leave the length unchanged.
    if (error == std::errc() && end == piece.data() + piece.size() && value > 0 &&
        value <= INT16_MAX) {
        recordLength = static_cast<int16_t>(value);
    }
}

}  // namespace

AttachOptions parseAttachOptions(std::string_view options, std::ostream& messages) {
    AttachOptions result;
    const std::string_view text = trimmed(options);
    if (text == "NOP") {
        result.noOpen = true;
        return result;
    }
    // Kept in a named variable because the words below are views into it; a temporary would be
    // gone before the loop ran.
    const std::string copy = normalised(text);
    for (std::string_view word : words(copy)) {
        if (word == "NOP") {
            result.noOpen = true;
            continue;
        }
        // The size is tested first so that word[1] exists; this also drops words such as "PY" that
        // have no "=" in second place.
        if (word.size() < 2 || word[1] != '=') continue;
        const char value = word.size() > 2 ? word[2] : ' ';
        switch (word[0]) {
            case 'P':
                if (value == 'Y' || value == 'N') {
                    result.prompt = value;
                } else {
                    unrecognized(messages, word, value);
                }
                break;
            case 'S':
                // Unlike the other options, a letter not listed here quietly becomes U, and it
                // replaces a status set by an earlier word. Only the first letter counts, so
                // "S=NEW" is N.
                result.status = (value == 'N' || value == 'O' || value == 'S') ? value : 'U';
                break;
            case 'A':
                if (value == 'S' || value == 'D') {
                    result.access = value;
                    // The length is read only for direct access: "A=D/128" passes on "D/128" and
                    // gives 128, plain "A=D" keeps 512, and a length after "A=S" is ignored.
                    if (value == 'D') readRecordLength(word.substr(2), result.recordLength);
                } else {
                    unrecognized(messages, word, value);
                }
                break;
            case 'F':
                if (value == 'F' || value == 'U') {
                    result.form = value;
                } else {
                    unrecognized(messages, word, value);
                }
                break;
            default:
                break;
        }
    }
    return result;
}

}  // namespace kavri
