#pragma once
// Writes what the player receives into the shared ScriptBlock. Only the player's GUI thread
// calls it; readers in other processes follow the publishing order of ScriptProtocol.h.
#include <cstdint>

#include "ScriptProtocol.h"

namespace demoplayer {

class PlayerModel;

class ScriptLog {
 public:
  // block may be null (the mapping could not be made): then every call does nothing.
  explicit ScriptLog(ScriptBlock* block);

  void Command(std::uint32_t id, std::int64_t lParam, std::int64_t qpc);
  void Query(std::int32_t id, std::int32_t argument, std::int32_t answer, std::int64_t qpc);
  void TextLength(std::int32_t answer, std::int64_t qpc);
  void RequestRejected();
  void FreezeBegins();
  void FreezeEnds();
  void DialogOpens();
  void DialogCloses();
  void Reset();
  // Copies the player's own state for readers.
  void Mirror(const PlayerModel& model);

 private:
  void AddEvent(const QueryEntry& entry);

  ScriptBlock* block_;
};

}  // namespace demoplayer
