#include "testkit/PlayerScript.h"

#include <algorithm>
#include <utility>

#include "player/PlayerProtocol.h"
#include "testkit/Wait.h"
#include "testkit/Windows.h"

namespace testkit {

using demoplayer::LoadCount;

namespace {

// Long enough for a busy Wine, short enough that a frozen player fails a test instead of hanging it.
constexpr UINT kRequestTimeoutMs = 5000;

}  // namespace

PlayerScript::PlayerScript(PlayerScript&& other) noexcept
    : window_(std::exchange(other.window_, nullptr)),
      pid_(std::exchange(other.pid_, 0)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      block_(std::exchange(other.block_, nullptr)) {}

PlayerScript& PlayerScript::operator=(PlayerScript&& other) noexcept {
  if (this != &other) {
    Close();
    window_ = std::exchange(other.window_, nullptr);
    pid_ = std::exchange(other.pid_, 0);
    mapping_ = std::exchange(other.mapping_, nullptr);
    block_ = std::exchange(other.block_, nullptr);
  }
  return *this;
}

PlayerScript::~PlayerScript() { Close(); }

void PlayerScript::Close() {
  if (block_ != nullptr) UnmapViewOfFile(block_);
  if (mapping_ != nullptr) CloseHandle(mapping_);
  block_ = nullptr;
  mapping_ = nullptr;
}

std::optional<PlayerScript> PlayerScript::Attach(DWORD pid, DWORD timeoutMs) {
  PlayerScript script;
  script.pid_ = pid;
  const std::string name = demoplayer::ScriptBlockName(pid);
  // The block exists before the window, so a found window means a block to open.
  const bool ready = WaitUntil(
      [&] {
        script.window_ = FindTopWindow(mirrowen::kPlayerWindowClass, pid);
        return script.window_ != nullptr;
      },
      timeoutMs);
  if (!ready) return std::nullopt;
  script.mapping_ = OpenFileMappingA(FILE_MAP_READ, FALSE, name.c_str());
  if (script.mapping_ == nullptr) return std::nullopt;
  script.block_ = static_cast<const demoplayer::ScriptBlock*>(
      MapViewOfFile(script.mapping_, FILE_MAP_READ, 0, 0, sizeof(demoplayer::ScriptBlock)));
  if (script.block_ == nullptr || script.block_->magic != demoplayer::kScriptMagic ||
      script.block_->version != demoplayer::kScriptVersion) {
    return std::nullopt;
  }
  return script;
}

std::optional<PlayerScript> PlayerScript::Attach(HWND window, DWORD timeoutMs) {
  DWORD pid = 0;
  if (window == nullptr || GetWindowThreadProcessId(window, &pid) == 0) return std::nullopt;
  return Attach(pid, timeoutMs);
}

std::optional<std::int32_t> PlayerScript::SendRaw(const void* data, DWORD size, DWORD timeoutMs) const {
  COPYDATASTRUCT copy{};
  copy.dwData = demoplayer::kScriptMagic;
  copy.cbData = size;
  copy.lpData = const_cast<void*>(data);
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_NORMAL, timeoutMs,
                           &result)) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(result);
}

bool PlayerScript::Send(const std::vector<std::uint8_t>& request) const {
  return SendRaw(request.data(), static_cast<DWORD>(request.size()), kRequestTimeoutMs) == demoplayer::kReplyOk;
}

bool PlayerScript::SetAnswer(std::int32_t queryId, std::int32_t argument, std::int32_t value) {
  return Send(demoplayer::EncodeRequest(demoplayer::kOpSetAnswer, {queryId, argument, value}));
}

bool PlayerScript::ClearAnswers() { return Send(demoplayer::EncodeRequest(demoplayer::kOpClearAnswers, {})); }

bool PlayerScript::SetText(const std::string& text) {
  return Send(demoplayer::EncodeRequest(demoplayer::kOpSetText, {}, text));
}

bool PlayerScript::SetWideText(std::wstring_view text) {
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return Send(demoplayer::EncodeWideTextRequest({reinterpret_cast<const char16_t*>(text.data()), text.size()}));
}

bool PlayerScript::AutoText() { return Send(demoplayer::EncodeRequest(demoplayer::kOpAutoText, {})); }

bool PlayerScript::SetTextLengthReport(demoplayer::LengthMode mode, std::int32_t value) {
  return Send(demoplayer::EncodeRequest(demoplayer::kOpSetLengthReport, {static_cast<std::int32_t>(mode), value}));
}

bool PlayerScript::SetTextAfterLengthQuery(const std::string& text) {
  return Send(demoplayer::EncodeRequest(demoplayer::kOpTextAfterLength, {}, text));
}

bool PlayerScript::SetTextStyle(std::uint32_t style, std::int32_t heldStep) {
  return Send(demoplayer::EncodeRequest(demoplayer::kOpSetTextStyle, {static_cast<std::int32_t>(style), heldStep}));
}

bool PlayerScript::SetDialogMs(DWORD ms) {
  return Send(demoplayer::EncodeRequest(demoplayer::kOpSetDialogMs, {static_cast<std::int32_t>(ms)}));
}

bool PlayerScript::Freeze(DWORD ms) {
  if (block_ == nullptr) return false;
  const std::uint32_t before = LoadCount(block_->freezesStarted);
  if (!Send(demoplayer::EncodeRequest(demoplayer::kOpFreeze, {static_cast<std::int32_t>(ms)}))) return false;
  return WaitUntil([&] { return LoadCount(block_->freezesStarted) != before; }, 5000, 1);
}

bool PlayerScript::Reset() { return Send(demoplayer::EncodeRequest(demoplayer::kOpReset, {})); }

std::vector<PlayerCommand> PlayerScript::Commands() const {
  std::vector<PlayerCommand> commands;
  if (block_ == nullptr) return commands;
  const std::uint32_t count = std::min(CommandCount(), demoplayer::kCommandCapacity);
  for (std::uint32_t i = 0; i < count; ++i) commands.push_back(Command(i));
  return commands;
}

std::uint32_t PlayerScript::CommandCount() const { return block_ ? LoadCount(block_->commandCount) : 0; }

PlayerCommand PlayerScript::Command(std::uint32_t index) const {
  if (block_ == nullptr || index >= std::min(CommandCount(), demoplayer::kCommandCapacity)) return {};
  const demoplayer::CommandEntry& entry = block_->commands[index];
  return {entry.id, entry.lParam, entry.qpc};
}

std::vector<PlayerQuery> PlayerScript::Queries() const {
  std::vector<PlayerQuery> queries;
  if (block_ == nullptr) return queries;
  const std::uint32_t count = std::min(LoadCount(block_->eventCount), demoplayer::kQueryCapacity);
  for (std::uint32_t i = 0; i < count; ++i) {
    const demoplayer::QueryEntry& entry = block_->queries[i];
    queries.push_back({entry.kind, entry.id, entry.argument, entry.answer, entry.qpc});
  }
  return queries;
}

std::uint32_t PlayerScript::QueryCount() const { return block_ ? LoadCount(block_->queryCount) : 0; }

std::uint32_t PlayerScript::QueryCount(std::int32_t queryId) const {
  std::uint32_t total = 0;
  if (block_ == nullptr) return total;
  for (const demoplayer::QueryCounter& counter : block_->counters) {
    const std::uint32_t count = LoadCount(counter.count);
    if (count != 0 && counter.id == queryId) total += count;
  }
  return total;
}

std::uint32_t PlayerScript::QueryCount(std::int32_t queryId, std::int32_t argument) const {
  if (block_ == nullptr) return 0;
  for (const demoplayer::QueryCounter& counter : block_->counters) {
    const std::uint32_t count = LoadCount(counter.count);
    if (count != 0 && counter.id == queryId && counter.argument == argument) return count;
  }
  return 0;
}

std::uint32_t PlayerScript::TextLengthCount() const { return block_ ? LoadCount(block_->textLengthCount) : 0; }

std::uint32_t PlayerScript::RejectedRequests() const { return block_ ? LoadCount(block_->requestsRejected) : 0; }

bool PlayerScript::Frozen() const { return block_ != nullptr && LoadCount(block_->frozen) != 0; }

bool PlayerScript::DialogOpen() const { return block_ != nullptr && LoadCount(block_->dialogOpen) != 0; }

std::uint32_t PlayerScript::DialogsShown() const { return block_ ? LoadCount(block_->dialogsShown) : 0; }

PlayerState PlayerScript::State() const {
  if (block_ == nullptr) return {};
  return {block_->status, block_->trackIndex, block_->positionMs, block_->volume, block_->openFilesCount};
}

bool PlayerScript::WaitForCommands(std::size_t count, DWORD timeoutMs) const {
  return WaitUntil([&] { return block_ != nullptr && LoadCount(block_->commandCount) >= count; }, timeoutMs);
}

}  // namespace testkit
