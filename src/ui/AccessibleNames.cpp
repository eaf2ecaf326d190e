#include "ui/AccessibleNames.h"

#include <iterator>

namespace mirrowen {

namespace {

// The rows' button captions, except the two in the volume group, whose "Up" and "Down" say
// nothing without the group's title.
constexpr const char* kActionNames[] = {"Previous", "Play", "Pause", "Stop", "Next", "Open File(s)",
                                        "Volume Up", "Volume Down"};

}  // namespace

std::string ActionName(int id) {
  if (id < 1 || id > static_cast<int>(std::size(kActionNames))) return {};
  return kActionNames[id - 1];
}

std::string KeyFieldName(int id) {
  std::string name = ActionName(id);
  if (!name.empty()) name += " hot key";
  return name;
}

std::string KeyBoxName(int id) {
  std::string name = KeyFieldName(id);
  if (!name.empty()) name += " on";
  return name;
}

}  // namespace mirrowen
