/*
 * Walks a parsed JSON document through light handles, each holding the address of a value and the
 * pointer text that led to it. Stepping to a member or element lengthens that text, and the typed
 * readers check the value before converting it. Every refusal ends in fail(), which throws with
 * the place. The handles own no JSON, so the document must outlive them.
 */
#include "figures/json_field.h"

#include <cmath>
#include <limits>

namespace kavri::figures {

namespace {

// A handle keeps only an address, so a missing member needs a null that lives as long as the
// program.
const nlohmann::json& nullValue() {
    static const nlohmann::json value;
    return value;
}

// "~" and "/" escaped as a JSON pointer wants them.
std::string pointerToken(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

JsonField JsonField::operator[](const std::string& key) const {
    const std::string at = pointer_ + "/" + pointerToken(key);
    // Null passes down, so a chain of missing members still reads as null with its full pointer.
    if (value_->is_null()) {
        return JsonField(nullValue(), at);
    }
    if (!value_->is_object()) {
        fail("expected an object");
    }
    const auto found = value_->find(key);
    // Both choices are references; a copy here would leave the handle pointing at a dead
    // temporary.
    return JsonField(found == value_->end() ? nullValue() : *found, at);
}

std::vector<JsonField> JsonField::elements() const {
    std::vector<JsonField> out;
    if (value_->is_null()) {
        return out;
    }
    if (!value_->is_array()) {
        fail("expected an array");
    }
    out.reserve(value_->size());
    for (std::size_t i = 0; i < value_->size(); ++i) {
        out.emplace_back((*value_)[i], pointer_ + "/" + std::to_string(i));
    }
    return out;
}

double JsonField::number() const {
    if (!value_->is_number()) {
        fail("expected a number");
    }
    const double v = value_->get<double>();
    if (!std::isfinite(v)) {
        fail("expected a finite number");
    }
    return v;
}

int JsonField::integer() const {
    const double v = number();
    // 2.0 passes, 2.5 does not. The range is checked before the cast, which is undefined for a
    // double outside int.
    if (v != std::trunc(v) || std::fabs(v) > std::numeric_limits<int>::max()) {
        fail("expected a whole number");
    }
    return static_cast<int>(v);
}

bool JsonField::boolean() const {
    if (!value_->is_boolean()) {
        fail("expected true or false");
    }
    return value_->get<bool>();
}

std::string JsonField::text() const {
    if (!value_->is_string()) {
        fail("expected a string");
    }
    return value_->get<std::string>();
}

std::vector<double> JsonField::numbers() const {
    std::vector<double> out;
    for (const JsonField& e : elements()) {
        out.push_back(e.number());
    }
    return out;
}

// Only null or a missing member becomes NaN; a string still fails.
double JsonField::numberOrNaN() const {
    return isNull() ? std::numeric_limits<double>::quiet_NaN() : number();
}

std::vector<double> JsonField::numbersOrNaN() const {
    std::vector<double> out;
    for (const JsonField& e : elements()) {
        out.push_back(e.numberOrNaN());
    }
    return out;
}

std::vector<std::string> JsonField::texts() const {
    std::vector<std::string> out;
    for (const JsonField& e : elements()) {
        out.push_back(e.text());
    }
    return out;
}

std::optional<double> JsonField::optionalNumber() const {
    if (isNull()) {
        return std::nullopt;
    }
    return number();
}

std::optional<std::string> JsonField::optionalText() const {
    if (isNull()) {
        return std::nullopt;
    }
    return text();
}

void JsonField::fail(const std::string& what) const {
    // The root's pointer is empty and is shown as "/".
    throw ResultsError((pointer_.empty() ? std::string("/") : pointer_) + ": " + what);
}

}  // namespace kavri::figures
