#pragma once
// A strict reader of one JSON object with scalar values, for checking what mirrowenctl prints.
#include <map>
#include <optional>
#include <string>

namespace e2e {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String } kind = Kind::Null;
  std::string text;  // a string's value (UTF-8), a number's digits as written, "true"/"false"
};

// The members of the object, or nullopt when text is not exactly one object of the JSON grammar
// (RFC 8259) whose values are null, booleans, numbers or strings, with nothing after it.
std::optional<std::map<std::string, JsonValue>> ParseJsonObject(const std::string& text);

}  // namespace e2e
