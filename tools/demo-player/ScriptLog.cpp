/*
 * Records what the player receives in a block that other processes read. Commands go to one array,
 * queries and text lengths share another, and separate counters keep totals. An entry is filled in
 * before its count is released, so readers may trust the entries a count covers, up to the array's
 * capacity.
 */
#include "ScriptLog.h"

#include "PlayerModel.h"

namespace demoplayer {

ScriptLog::ScriptLog(ScriptBlock* block) : block_(block) {
  if (block_ == nullptr) return;
  block_->magic = kScriptMagic;
  block_->version = kScriptVersion;
}

void ScriptLog::Command(std::uint32_t id, std::int64_t lParam, std::int64_t qpc) {
  if (block_ == nullptr) return;
  const std::uint32_t count = block_->commandCount;
  if (count < kCommandCapacity) block_->commands[count] = CommandEntry{id, 0, lParam, qpc};
  // The count goes on rising when the array is full: command 4097 is not stored, yet the count
  // becomes 4097. Readers must therefore cap it at the capacity. It stops at UINT32_MAX, since
  // wrapping to 0 would overwrite the first entries.
  if (count != UINT32_MAX) StoreCount(block_->commandCount, count + 1);
}

void ScriptLog::AddEvent(const QueryEntry& entry) {
  const std::uint32_t count = block_->eventCount;
  if (count < kQueryCapacity) block_->queries[count] = entry;
  if (count != UINT32_MAX) StoreCount(block_->eventCount, count + 1);
}

void ScriptLog::Query(std::int32_t id, std::int32_t argument, std::int32_t answer, std::int64_t qpc) {
  if (block_ == nullptr) return;
  AddEvent(QueryEntry{kEventQuery, id, argument, answer, qpc});
  QueryCounter* slot = nullptr;
  // Slots fill in order and are freed only all at once, so the first free one ends the search.
  for (QueryCounter& counter : block_->counters) {
    // A repeated pair finds its own slot before any free one, so no pair takes two slots. Once all
    // 64 are in use, a new pair is counted only as untracked.
    if (counter.count == 0 || (counter.id == id && counter.argument == argument)) {
      slot = &counter;
      break;
    }
  }
  if (slot == nullptr) {
    StoreCount(block_->untrackedQueries, block_->untrackedQueries + 1);
  } else {
    slot->id = id;
    slot->argument = argument;
    // Stored after id and argument, because a nonzero count marks the slot as used.
    StoreCount(slot->count, slot->count + 1);
  }
  StoreCount(block_->queryCount, block_->queryCount + 1);
}

void ScriptLog::TextLength(std::int32_t answer, std::int64_t qpc) {
  if (block_ == nullptr) return;
  AddEvent(QueryEntry{kEventTextLength, 0, 0, answer, qpc});
  StoreCount(block_->textLengthCount, block_->textLengthCount + 1);
}

void ScriptLog::RequestRejected() {
  if (block_ != nullptr) StoreCount(block_->requestsRejected, block_->requestsRejected + 1);
}

void ScriptLog::FreezeBegins() {
  if (block_ == nullptr) return;
  StoreCount(block_->frozen, 1);
  // Raised after frozen is set, so a reader that sees the new number does not see the flag from
  // before this freeze.
  StoreCount(block_->freezesStarted, block_->freezesStarted + 1);
}

void ScriptLog::FreezeEnds() {
  if (block_ != nullptr) StoreCount(block_->frozen, 0);
}

void ScriptLog::DialogOpens() {
  if (block_ == nullptr) return;
  StoreCount(block_->dialogOpen, 1);
  StoreCount(block_->dialogsShown, block_->dialogsShown + 1);
}

void ScriptLog::DialogCloses() {
  if (block_ != nullptr) StoreCount(block_->dialogOpen, 0);
}

void ScriptLog::Reset() {
  if (block_ == nullptr) return;
  // Counts first, so a reader never takes old entries for new ones.
  StoreCount(block_->commandCount, 0);
  StoreCount(block_->eventCount, 0);
  StoreCount(block_->queryCount, 0);
  StoreCount(block_->textLengthCount, 0);
  StoreCount(block_->untrackedQueries, 0);
  StoreCount(block_->requestsRejected, 0);
  StoreCount(block_->dialogsShown, 0);
  // A zero count is enough to free a slot; the old id and argument stay until the slot is used
  // again.
  for (QueryCounter& counter : block_->counters) StoreCount(counter.count, 0);
  // Raised last, so a reader that sees the new number knows the counts above were already cleared.
  StoreCount(block_->resets, block_->resets + 1);
}

void ScriptLog::Mirror(const PlayerModel& model) {
  if (block_ == nullptr) return;
  block_->status = static_cast<std::int32_t>(model.State());
  block_->trackIndex = model.TrackIndex();
  block_->positionMs = model.PositionMs();
  block_->volume = model.Volume();
  block_->openFilesCount = model.OpenFilesCount();
}

}  // namespace demoplayer

