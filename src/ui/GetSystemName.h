#pragma once
// The running system's description for the about box, asked of the system anew on each call.
#include <string>

namespace mirrowen {

// GetVersionExA and, on the NT family, the registry's ProductType, put into words by
// FormatSystemName; empty when the version query fails.
std::string GetSystemName();

}  // namespace mirrowen
