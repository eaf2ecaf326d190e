#pragma once
// What mirrowenctl does with its options, over the player link and a host for output, the output
// file and time. Platform-free; the console shell supplies the host.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ctl/Arguments.h"
#include "ctl/OutputFailure.h"
#include "ctl/SessionDirectory.h"
#include "player/PlayerLink.h"

namespace mirrowen::ctl {

inline constexpr int kExitDone = 0;
inline constexpr int kExitNoPlayer = 1;  // no player window, or no answer within the bound
inline constexpr int kExitUsage = 2;
inline constexpr int kExitOutputFile = 3;
inline constexpr int kExitNotForSession = 4;  // a command a media session has no meaning for (open)

inline constexpr const char* kNoPlayerMessage = "No player found";
inline constexpr const char* kNotAnsweringMessage = "The player is not answering";
inline constexpr const char* kElevatedMessage =
    "The player runs as administrator; run mirrowenctl as administrator too";
inline constexpr const char* kNoOpenForSessionMessage = "A media session has no Open File(s) dialog";

// The poll's period, as the panel's.
inline constexpr std::uint64_t kFollowPeriodMs = 200;

// The player windows and their processes' file names.
class PlayerDirectory {
 public:
  virtual ~PlayerDirectory() = default;
  // Every top-level window of the player's class, in the order the system gives them.
  virtual std::vector<PlayerWindow> PlayerWindows() = 0;
  // The file name of the process's image ("winamp.exe"), UTF-8; empty when it cannot be read.
  virtual std::string ProcessFileName(std::uint32_t process) = 0;
};

class Host {
 public:
  virtual ~Host() = default;
  // Writes the text (well-formed UTF-8, CRLF line ends) at once; false when nobody reads any more.
  virtual bool Print(const std::string& text) = 0;
  // One line on stderr.
  virtual void PrintError(const std::string& line) = 0;
  // Replaces the file with the content in one step, trying again for a while where a retry may
  // mend the failure; nullopt when done.
  virtual std::optional<OutputFailure> ReplaceFile(const std::string& path, const std::string& content) = 0;
  virtual std::uint64_t NowMs() = 0;
  // Waits that long; false when the program is to end (Ctrl+C, Ctrl+Break, the console closing,
  // the session ending).
  virtual bool Wait(std::uint64_t ms) = 0;
};

// The exit status. version is the program's version text. The player is a window of the
// player's class when one runs (that matches --player), else a media session; list names both.
int RunCtl(const Options& options, PlayerLink& player, PlayerDirectory& directory, SessionDirectory& sessions,
           Host& host, const std::string& version);

// The text as it leaves the program: well-formed UTF-8 with CRLF for every "\n".
std::string OutputText(const std::string& text);

}  // namespace mirrowen::ctl
