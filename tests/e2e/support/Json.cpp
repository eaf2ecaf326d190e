#include "support/Json.h"

#include <cstdint>

namespace e2e {
namespace {

class Reader {
 public:
  explicit Reader(const std::string& text) : text_(text) {}

  void Space() {
    while (at_ < text_.size() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  bool Take(char c) {
    if (Peek() != c || at_ >= text_.size()) return false;
    ++at_;
    return true;
  }
  bool AtEnd() const { return at_ == text_.size(); }

  bool Word(const char* word) {
    for (const char* c = word; *c; ++c) {
      if (!Take(*c)) return false;
    }
    return true;
  }

  std::optional<std::uint32_t> Hex4() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + static_cast<std::uint32_t>(digit);
      ++at_;
    }
    return value;
  }

  static void PutUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // A string; control characters must be escaped, a \u surrogate must be paired.
  std::optional<std::string> String() {
    if (!Take('"')) return std::nullopt;
    std::string out;
    for (;;) {
      if (AtEnd()) return std::nullopt;
      const char c = text_[at_++];
      if (c == '"') return out;
      if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
      if (c != '\\') {
        out += c;
        continue;
      }
      const char e = AtEnd() ? '\0' : text_[at_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::optional<std::uint32_t> code = Hex4();
          if (!code) return std::nullopt;
          if (*code >= 0xD800 && *code <= 0xDBFF) {
            if (!Take('\\') || !Take('u')) return std::nullopt;
            const std::optional<std::uint32_t> low = Hex4();
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return std::nullopt;
            code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
          } else if (*code >= 0xDC00 && *code <= 0xDFFF) {
            return std::nullopt;
          }
          PutUtf8(out, *code);
          break;
        }
        default: return std::nullopt;
      }
    }
  }

  bool Digits() {
    const std::size_t start = at_;
    while (Peek() >= '0' && Peek() <= '9') ++at_;
    return at_ > start;
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  std::optional<std::string> Number() {
    const std::size_t start = at_;
    Take('-');
    if (Take('0')) {
      if (Peek() >= '0' && Peek() <= '9') return std::nullopt;
    } else if (!Digits()) {
      return std::nullopt;
    }
    if (Take('.') && !Digits()) return std::nullopt;
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!Digits()) return std::nullopt;
    }
    return text_.substr(start, at_ - start);
  }

  std::optional<JsonValue> Value() {
    JsonValue value;
    const char c = Peek();
    if (c == '"') {
      std::optional<std::string> text = String();
      if (!text) return std::nullopt;
      value.kind = JsonValue::Kind::String;
      value.text = *text;
    } else if (c == 'n') {
      if (!Word("null")) return std::nullopt;
    } else if (c == 't' || c == 'f') {
      value.kind = JsonValue::Kind::Bool;
      value.text = c == 't' ? "true" : "false";
      if (!Word(c == 't' ? "true" : "false")) return std::nullopt;
    } else {
      std::optional<std::string> number = Number();
      if (!number) return std::nullopt;
      value.kind = JsonValue::Kind::Number;
      value.text = *number;
    }
    return value;
  }

 private:
  const std::string& text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<std::map<std::string, JsonValue>> ParseJsonObject(const std::string& text) {
  Reader reader(text);
  std::map<std::string, JsonValue> members;
  reader.Space();
  if (!reader.Take('{')) return std::nullopt;
  reader.Space();
  if (!reader.Take('}')) {
    for (;;) {
      reader.Space();
      std::optional<std::string> name = reader.String();
      if (!name || members.count(*name)) return std::nullopt;
      reader.Space();
      if (!reader.Take(':')) return std::nullopt;
      reader.Space();
      std::optional<JsonValue> value = reader.Value();
      if (!value) return std::nullopt;
      members[*name] = *value;
      reader.Space();
      if (reader.Take('}')) break;
      if (!reader.Take(',')) return std::nullopt;
    }
  }
  reader.Space();
  if (!reader.AtEnd()) return std::nullopt;
  return members;
}

}  // namespace e2e
