#pragma once
// Which player Mirrowen follows: a player window of the class, when one runs, else the system's
// current media session. Platform-free.

namespace mirrowen {

enum class PlayerSource { None, Window, Session };

constexpr PlayerSource ChooseSource(bool playerWindowRuns, bool currentSessionExists) {
  if (playerWindowRuns) return PlayerSource::Window;
  return currentSessionExists ? PlayerSource::Session : PlayerSource::None;
}

}  // namespace mirrowen
