#pragma once
// How a test scripts the demo player and reads it back. Shared by the player and the test client.
//
// Control: the client sends WM_COPYDATA to the player's window with dwData = kScriptMagic and a
// request in the data block. A request is a 32-bit opcode followed by its fields, every number a
// little-endian 32-bit integer written byte by byte:
//
//   kOpSetAnswer          i32 queryId, i32 argument, i32 value   answer (queryId, argument) with value
//   kOpClearAnswers       -                                      every query back to the built-in answer
//   kOpSetText            text bytes (no 0 byte, may be empty,   fixed window text
//                         at most kMaxTextBytes)
//   kOpAutoText           -                                      window text follows the track again
//   kOpSetLengthReport    u32 mode, i32 value                    what WM_GETTEXTLENGTH answers (LengthMode)
//   kOpTextAfterLength    text bytes (no 0 byte)                 after answering the next WM_GETTEXTLENGTH,
//                                                                set this fixed text (once)
//   kOpFreeze             u32 ms (at most kMaxFreezeMs)          the GUI thread stops pumping for ms
//   kOpReset              -                                      empty the logs, zero the counters
//   kOpSetWideText        UTF-16 code units, 2 bytes each,       fixed window text set as Unicode
//                         little-endian (no 0 unit, may be       (SetWindowTextW); any units, an
//                         empty, at most kMaxTextBytes)          unpaired surrogate too
//   kOpSetTextStyle       u32 style (kStyle... bits),            the caption's number and the scroll;
//                         i32 held step (-1: the scroll runs)    a step >= 0 holds the scroll there
//   kOpSetDialogMs        u32 ms (at most kMaxFreezeMs)          how long the file dialog stays open
//                                                                (0: until it is closed)
//
// The send returns kReplyOk, kReplyBadRequest (known opcode, wrong size or field) or kReplyUnknownOp;
// a WM_COPYDATA with another dwData is left to the default handling and yields 0.
//
// Read-back: the player keeps a ScriptBlock in the named file mapping ScriptBlockName(pid). It is
// written only by the player's GUI thread and stays readable while that thread is frozen. Each log
// entry is complete before its count is published (release store), so a reader that loads the count
// (acquire) may read that many entries.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace demoplayer {

inline constexpr std::uint32_t kScriptMagic = 0x4D574450;  // "MWDP"
inline constexpr std::uint32_t kScriptVersion = 2;

inline constexpr std::uint32_t kOpSetAnswer = 1;
inline constexpr std::uint32_t kOpClearAnswers = 2;
inline constexpr std::uint32_t kOpSetText = 3;
inline constexpr std::uint32_t kOpAutoText = 4;
inline constexpr std::uint32_t kOpSetLengthReport = 5;
inline constexpr std::uint32_t kOpTextAfterLength = 6;
inline constexpr std::uint32_t kOpFreeze = 7;
inline constexpr std::uint32_t kOpReset = 8;
inline constexpr std::uint32_t kOpSetWideText = 9;
inline constexpr std::uint32_t kOpSetTextStyle = 10;
inline constexpr std::uint32_t kOpSetDialogMs = 11;

// kOpSetTextStyle bits.
inline constexpr std::uint32_t kStyleScroll = 1;      // the text scrolls every 200 ms
inline constexpr std::uint32_t kStyleNoNumber = 2;    // no "N. " before the title
inline constexpr std::uint32_t kStyleKnownBits = kStyleScroll | kStyleNoNumber;

inline constexpr std::int32_t kReplyOk = 1;
inline constexpr std::int32_t kReplyBadRequest = -1;
inline constexpr std::int32_t kReplyUnknownOp = -2;

inline constexpr std::uint32_t kMaxFreezeMs = 60000;
inline constexpr std::size_t kMaxTextBytes = 1 << 20;

// What WM_GETTEXTLENGTH answers: the real length, a fixed value, or the real length plus value.
enum class LengthMode : std::uint32_t { kReal = 0, kFixed = 1, kOffset = 2 };

struct Request {
  std::uint32_t op = 0;
  std::int32_t a = 0;  // queryId, mode or ms, by opcode
  std::int32_t b = 0;  // argument or value
  std::int32_t c = 0;  // value
  std::string text;
  std::u16string wideText;  // kOpSetWideText
};

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline std::uint32_t GetU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::vector<std::uint8_t> EncodeRequest(std::uint32_t op, std::initializer_list<std::int32_t> fields,
                                               const std::string& text = {}) {
  std::vector<std::uint8_t> out;
  PutU32(out, op);
  for (std::int32_t field : fields) PutU32(out, static_cast<std::uint32_t>(field));
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// A kOpSetWideText request for the units of text.
inline std::vector<std::uint8_t> EncodeWideTextRequest(std::u16string_view text) {
  std::vector<std::uint8_t> out;
  PutU32(out, kOpSetWideText);
  for (char16_t unit : text) {
    out.push_back(static_cast<std::uint8_t>(unit));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return out;
}

// The request in data, or nullopt with *reply set to why it was refused.
inline std::optional<Request> DecodeRequest(const std::uint8_t* data, std::size_t size, std::int32_t* reply) {
  *reply = kReplyBadRequest;
  if (data == nullptr || size < 4) return std::nullopt;
  Request request;
  request.op = GetU32(data);
  const std::uint8_t* body = data + 4;
  const std::size_t bodySize = size - 4;
  auto field = [&](std::size_t i) { return static_cast<std::int32_t>(GetU32(body + 4 * i)); };
  switch (request.op) {
    case kOpSetAnswer:
      if (bodySize != 12) return std::nullopt;
      request.a = field(0);
      request.b = field(1);
      request.c = field(2);
      break;
    case kOpSetLengthReport:
      if (bodySize != 8 || GetU32(body) > static_cast<std::uint32_t>(LengthMode::kOffset)) return std::nullopt;
      request.a = field(0);
      request.b = field(1);
      break;
    case kOpFreeze:
    case kOpSetDialogMs:
      if (bodySize != 4 || GetU32(body) > kMaxFreezeMs) return std::nullopt;
      request.a = field(0);
      break;
    case kOpSetTextStyle:
      if (bodySize != 8 || (GetU32(body) & ~kStyleKnownBits) != 0 || field(1) < -1) return std::nullopt;
      request.a = field(0);
      request.b = field(1);
      break;
    case kOpSetText:
    case kOpTextAfterLength:
      if (bodySize > kMaxTextBytes) return std::nullopt;
      for (std::size_t i = 0; i < bodySize; ++i) {
        if (body[i] == 0) return std::nullopt;  // a window text cannot hold a 0 byte
      }
      request.text.assign(reinterpret_cast<const char*>(body), bodySize);
      break;
    case kOpSetWideText:
      if (bodySize > kMaxTextBytes || bodySize % 2 != 0) return std::nullopt;
      for (std::size_t i = 0; i < bodySize; i += 2) {
        const auto unit = static_cast<char16_t>(body[i] | body[i + 1] << 8);
        if (unit == 0) return std::nullopt;
        request.wideText.push_back(unit);
      }
      break;
    case kOpClearAnswers:
    case kOpAutoText:
    case kOpReset:
      if (bodySize != 0) return std::nullopt;
      break;
    default:
      *reply = kReplyUnknownOp;
      return std::nullopt;
  }
  *reply = kReplyOk;
  return request;
}

// The shared block. Fixed-width fields and explicit padding: the 32-bit and the 64-bit build
// lay it out alike.
inline constexpr std::uint32_t kCommandCapacity = 4096;
inline constexpr std::uint32_t kQueryCapacity = 8192;
inline constexpr std::uint32_t kQueryCounterSlots = 64;

inline constexpr std::uint32_t kEventQuery = 1;       // a WM_USER query
inline constexpr std::uint32_t kEventTextLength = 2;  // a WM_GETTEXTLENGTH

struct alignas(8) CommandEntry {
  std::uint32_t id;  // wParam of the WM_COMMAND, low 32 bits
  std::uint32_t reserved;
  std::int64_t lParam;
  std::int64_t qpc;  // QueryPerformanceCounter on receipt
};

struct alignas(8) QueryEntry {
  std::uint32_t kind;  // kEventQuery or kEventTextLength
  std::int32_t id;     // lParam of the query; 0 for a text length
  std::int32_t argument;
  std::int32_t answer;
  std::int64_t qpc;
};

struct QueryCounter {
  std::int32_t id;
  std::int32_t argument;
  std::uint32_t count;  // 0: slot unused
  std::uint32_t reserved;
};

struct alignas(8) ScriptBlock {
  std::uint32_t magic;
  std::uint32_t version;
  std::uint32_t commandCount;  // received since the last reset; entries past the capacity are not kept
  std::uint32_t queryCount;    // WM_USER queries since the last reset
  std::uint32_t textLengthCount;
  std::uint32_t eventCount;     // entries of queries[] written (queries and text lengths), same rule
  std::uint32_t untrackedQueries;  // queries whose (id, argument) found no free counter slot
  std::uint32_t resets;
  std::uint32_t freezesStarted;  // rises as the GUI thread begins each freeze
  std::uint32_t frozen;          // 1 while the GUI thread sleeps
  std::uint32_t requestsRejected;
  std::int32_t status;  // the player's own state, whatever the answers say
  std::int32_t trackIndex;
  std::int32_t positionMs;
  std::int32_t volume;
  std::uint32_t openFilesCount;
  std::uint32_t dialogOpen;    // 1 while the modal file dialog is open
  std::uint32_t dialogsShown;  // file dialogs opened since the last reset
  QueryCounter counters[kQueryCounterSlots];
  CommandEntry commands[kCommandCapacity];
  QueryEntry queries[kQueryCapacity];
};
static_assert(sizeof(CommandEntry) == 24);
static_assert(sizeof(QueryEntry) == 24);
static_assert(offsetof(ScriptBlock, counters) == 72);
static_assert(offsetof(ScriptBlock, commands) == 72 + 16 * kQueryCounterSlots);

inline std::string ScriptBlockName(std::uint32_t pid) { return "MirrowenDemoPlayer." + std::to_string(pid); }

// Counter fields are touched only through these, so the cross-process order is explicit.
inline std::uint32_t LoadCount(const std::uint32_t& field) {
  // A 32-bit load, so it is safe on a read-only view too.
  return std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(field)).load(std::memory_order_acquire);
}
inline void StoreCount(std::uint32_t& field, std::uint32_t value) {
  std::atomic_ref<std::uint32_t>(field).store(value, std::memory_order_release);
}

}  // namespace demoplayer
