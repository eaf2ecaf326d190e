#pragma once
// The output file, replaced whole in one step, so that a reader never sees it partly written.
#include <windows.h>

#include <optional>
#include <string>

#include "ctl/OutputFailure.h"

namespace ctl {

// Writes content into a temporary file in the file's folder, then moves it over the file
// (MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). A reader holding the file open without
// delete sharing makes the move fail: it is tried again for up to kRetryMs, or until stop is
// set; a failure no retry can mend returns at once. Nullopt when done; the temporary file never
// stays.
std::optional<mirrowen::ctl::OutputFailure> ReplaceFileWhole(const std::string& path, const std::string& content,
                                                             HANDLE stop);

inline constexpr DWORD kRetryMs = 2000;

// The system's text for an error code, UTF-8, without the line end.
std::string SystemMessage(DWORD error);

}  // namespace ctl
