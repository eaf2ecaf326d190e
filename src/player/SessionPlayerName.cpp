#include "player/SessionPlayerName.h"

#include "text/Ascii.h"

namespace mirrowen {

std::string SessionPlayerName(std::string_view appId) {
  std::string_view name = appId;
  // A packaged app's id is "Family!App": the app's own name says the most.
  if (const std::size_t bang = name.rfind('!'); bang != std::string_view::npos) name.remove_prefix(bang + 1);
  if (const std::size_t slash = name.find_last_of("\\/"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  constexpr std::string_view kExe = ".exe";
  if (name.size() > kExe.size() && AsciiEqualNoCase(name.substr(name.size() - kExe.size()), kExe)) {
    name.remove_suffix(kExe.size());
  }
  return std::string(name.empty() ? appId : name);
}

}  // namespace mirrowen
