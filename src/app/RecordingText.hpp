#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tempo {

// The first line of every recording, by which a replay knows a script for one.
inline constexpr std::string_view kRecordingFirstLine =
    "# Recorded by tempo --record. Replay it with the options it was recorded with:";
// The start of a comment line of a recording that names a frame a replay cannot give as the
// window gave it.
inline constexpr std::string_view kNotReproducible = "# Not reproducible: ";
// The last line of a recording whose run ended: without it the file was cut off (the game
// killed, its disk full).
inline constexpr std::string_view kRecordingLastLine = "# End of the recording.";

// What of a script a replay runs. A recording may be cut at any byte, and a line cut in its
// middle could still read as a command with another number (`dt 0.0333` of `dt 0.033333335`):
// so the line of a recording that lacks its newline is left out, and a recording cut off
// anywhere is replayed up to its last whole line with a warning that names the line. Any other
// script is taken whole, as it is. The frames a recording names as not reproducible are
// warned of as well.
struct ReplayedText {
  std::string_view text;
  std::vector<std::string> warnings;  // `script:LINE: ...`, without a log level
};

ReplayedText WholeLinesOfRecording(std::string_view script);

}  // namespace tempo
