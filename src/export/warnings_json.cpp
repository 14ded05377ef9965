/*
 * Writes the warnings in list order, each with the same seven keys, and null where a line, field
 * or value is absent.
 */
#include "export/warnings_json.h"

namespace kavri {

namespace {

// Zero stands for no number.
void numberOrNull(JsonWriter& json, int32_t n) {
    n != 0 ? json.value(n) : json.null();
}

}  // namespace

void writeWarnings(JsonWriter& json, const std::vector<LoggedWarning>& warnings) {
    json.beginArray();
    for (const LoggedWarning& w : warnings) {
        json.beginObject();
        json.key("line");
        numberOrNull(json, w.line);
        json.key("code").value(w.code);
        json.key("field");
        numberOrNull(json, w.field);
        json.key("typed").value(w.typed);
        json.key("value");
        // A flag decides here because 0 can be a value really read.
        w.hasValue ? json.value(w.value) : json.null();
        json.key("kind").value(w.kind);
        json.key("message").value(w.message);
        json.endObject();
    }
    json.endArray();
}

}  // namespace kavri
