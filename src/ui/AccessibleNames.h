#pragma once
// What a screen reader is told of an action row: the names of its key field and check box, and
// the field's description. Platform-free.
#include <string>

namespace mirrowen {

inline constexpr const char* kKeyFieldDescription = "Press a key combination";

// The action of hot-key id 1 to 8 as the user knows it ("Play", "Volume Up"); empty for any other id.
std::string ActionName(int id);
// "Play hot key"; empty for an id outside 1 to 8.
std::string KeyFieldName(int id);
// "Play hot key on"; empty for an id outside 1 to 8.
std::string KeyBoxName(int id);

}  // namespace mirrowen
