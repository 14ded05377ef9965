// Typed access to the members of a JSON document that name the place of a
// fault: every error says the JSON pointer of the value and what was
// expected there.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kavri::figures {

// A results file that cannot be used; what() is the reason.
class ResultsError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One value of the document and its JSON pointer.
class JsonField {
  public:
    JsonField(const nlohmann::json& value, std::string pointer)
        : value_(&value), pointer_(std::move(pointer)) {}

    const std::string& pointer() const { return pointer_; }
    bool isNull() const { return value_->is_null(); }

    // The member; a missing one reads as null.
    JsonField operator[](const std::string& key) const;
    // The elements of an array (null: none).
    std::vector<JsonField> elements() const;

    double number() const;
    int integer() const;
    bool boolean() const;
    std::string text() const;
    std::vector<double> numbers() const;
    // A number where one stands, NaN for null: the values a run could not
    // compute.
    double numberOrNaN() const;
    std::vector<double> numbersOrNaN() const;
    std::vector<std::string> texts() const;

    std::optional<double> optionalNumber() const;
    std::optional<std::string> optionalText() const;

    [[noreturn]] void fail(const std::string& what) const;

  private:
    const nlohmann::json* value_;
    std::string pointer_;
};

}  // namespace kavri::figures
