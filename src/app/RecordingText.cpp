/*
 * Decides what text of a script a replay runs. WholeLinesOfRecording passes a script that is no
 * recording straight through; a recording is cut after its last newline, then scanned for the
 * frames it names as not reproducible and for its closing line. The text handed back is a view
 * into the caller's script, which must outlive it.
 */
#include "app/RecordingText.hpp"

#include <algorithm>

namespace tempo {

namespace {

// A recording, whole or cut anywhere in its first line.
bool IsRecording(std::string_view script) {
  if (script.empty()) return false;
  // A script shorter than the first line counts when it is a beginning of that line, so even a
  // lone "#" is taken for a cut recording and replays nothing, with a warning.
  if (script.size() < kRecordingFirstLine.size()) return kRecordingFirstLine.starts_with(script);
  return script.starts_with(kRecordingFirstLine);
}

std::size_t LinesIn(std::string_view text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

bool HasLine(std::string_view text, std::string_view line) {
  for (std::size_t at = text.find(line); at != std::string_view::npos;
       at = text.find(line, at + 1)) {
    // A match inside a longer line does not count: it must begin the text or follow a newline, and
    // a newline must end it.
    const bool starts = at == 0 || text[at - 1] == '\n';
    const std::size_t end = at + line.size();
    if (starts && end < text.size() && text[end] == '\n') return true;
  }
  return false;
}

// Where it cannot be carried out as it was recorded, by the lines that say so.
void WarnOfFramesNotReproducible(std::string_view text, std::vector<std::string>& warnings) {
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    if (line.starts_with(kNotReproducible))
      warnings.push_back("script:" + std::to_string(lineNumber) + ": the replay differs from the " +
                         "recorded run here: " + std::string(line.substr(kNotReproducible.size())));
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
}

}  // namespace

ReplayedText WholeLinesOfRecording(std::string_view script) {
  if (!IsRecording(script)) return {script, {}};
  const std::size_t lastNewline = script.rfind('\n');
  const std::size_t wholeEnd = lastNewline == std::string_view::npos ? 0 : lastNewline + 1;
  ReplayedText replayed{script.substr(0, wholeEnd), {}};
  WarnOfFramesNotReproducible(replayed.text, replayed.warnings);
  const std::size_t lines = LinesIn(replayed.text);
  if (wholeEnd < script.size()) {
    replayed.warnings.push_back("script:" + std::to_string(lines + 1) +
                                ": the recording is cut off in this line; it replays the " +
                                std::to_string(lines) + " lines before it and leaves this one out");
  } else if (!HasLine(replayed.text, kRecordingLastLine)) {
    replayed.warnings.push_back(
        "script:" + std::to_string(lines) +
        ": the recording is cut off after this line (it lacks its last line, \"" +
        std::string(kRecordingLastLine) + "\"); it replays up to here");
  }
  return replayed;
}

}  // namespace tempo
