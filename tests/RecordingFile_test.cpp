#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "ScriptRun.hpp"
#include "app/InputRecorder.hpp"
#include "app/RecordingText.hpp"
#include "app/Script.hpp"

namespace {

using tempo::Display;
using tempo::Input;
using tempo::Key;
using tempo::ScriptCommand;

// A disk that fills: it takes `room` bytes, then refuses every byte.
class FillingDisk final : public std::streambuf {
 public:
  explicit FillingDisk(std::size_t room) : room_(room) {}
  const std::string& written() const { return written_; }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (written_.size() >= room_) return traits_type::eof();
    written_ += traits_type::to_char_type(c);
    return c;
  }

 private:
  std::size_t room_;
  std::string written_;
};

struct Failure {
  long frames;
  std::error_code reason;
};

// A short run on the recorder: the pointer, a press and its release, a key, typed text, a
// resize, full screen on and off, frames of two durations.
void PlayShortRun(tempo::InputRecorder& recorder) {
  Display display;
  display.ReportDisplaySize({1920, 1080});
  Input input(display);
  struct Frame {
    tempo::Size window;
    bool fullscreen;
    float seconds;
    void (*feed)(Input&);
  };
  const Frame frames[] = {
      {{1280, 720},
       false,
       coretest::kFrame,
       [](Input& in) {
         in.FeedPointerPixels({640.5f, 360});
       }},
      {{1280, 720}, false, 0.033381f, [](Input& in) { in.FeedPrimaryDown(); }},
      {{1280, 720}, false, 0.033381f, [](Input& in) { in.FeedPrimaryUp(); }},
      {{1100, 700}, false, coretest::kFrame, [](Input& in) { in.FeedKeyDown(Key::S); }},
      {{1920, 1080}, true, coretest::kFrame, [](Input& in) { in.FeedText("a b"); }},
      {{1100, 700}, false, coretest::kFrame, [](Input&) {}},
  };
  for (const Frame& frame : frames) {
    display.ReportWindowSize(frame.window);
    display.ReportFullscreen(frame.fullscreen);
    frame.feed(input);
    recorder.FrameStarts(display);
    input.BeginFrame();
    recorder.FrameRan(input, frame.seconds);
  }
  recorder.Finish();
}

std::string ShortRecording() {
  std::ostringstream out;
  tempo::InputRecorder recorder(out, "Gallery", {1280, 720});
  PlayShortRun(recorder);
  return out.str();
}

// A failed write is told once, with the whole frames before it, and nothing is written after
// it: the file is the run up to its first gap, never with a later frame after a hole.
TEST(RecordingWrite, TheFirstFailedWriteIsToldOnceAndEndsTheRecording) {
  const std::string whole = ShortRecording();
  const std::size_t thirdFrameEnds = [&] {
    std::size_t at = 0;
    for (int frame = 0; frame < 3; ++frame) at = whole.find("frames 1\n", at) + 9;
    return at;
  }();
  // Full in the middle of the fourth frame's lines.
  FillingDisk disk(thirdFrameEnds + 4);
  std::ostream out(&disk);
  std::vector<Failure> failures;
  tempo::InputRecorder recorder(out, "Gallery", {1280, 720}, [&](long frames, std::error_code why) {
    failures.push_back({frames, why});
  });
  PlayShortRun(recorder);
  EXPECT_TRUE(recorder.failed());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].frames, 3);
  EXPECT_TRUE(failures[0].reason) << "a reason, even where the stream keeps none";
  EXPECT_EQ(disk.written(), whole.substr(0, thirdFrameEnds + 4));
}

TEST(RecordingWrite, AFullDeviceFailsTheHeaderWithItsReason) {
  std::ofstream full("/dev/full", std::ios::binary);
  ASSERT_TRUE(full) << "/dev/full cannot be opened";
  std::vector<Failure> failures;
  tempo::InputRecorder recorder(full, "Gallery", {1280, 720},
                                [&](long frames, std::error_code why) {
                                  failures.push_back({frames, why});
                                });
  PlayShortRun(recorder);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].frames, 0);
  EXPECT_EQ(failures[0].reason, std::error_code(ENOSPC, std::generic_category()));
}

// The commands of `text`, which must parse.
std::vector<ScriptCommand> Commands(std::string_view text) {
  const tempo::ParsedScript parsed = tempo::ParseScript(text);
  EXPECT_FALSE(parsed.error) << parsed.error->line << ": " << parsed.error->message;
  return parsed.commands;
}

bool SameCommand(const ScriptCommand& a, const ScriptCommand& b) {
  return a.kind == b.kind && a.line == b.line && a.x == b.x && a.y == b.y && a.count == b.count &&
         a.count2 == b.count2 && a.key == b.key && a.text == b.text;
}

// Cut at every byte, a recording replays exactly its whole lines before the cut, never a cut
// number, and the warning names the line where it stops.
TEST(RecordingCut, AtEveryByteItReplaysItsWholeLinesAndNamesWhereItStops) {
  const std::string whole = ShortRecording();
  ASSERT_NE(whole.find("\ndt 0.033381\n"), std::string::npos) << whole;
  ASSERT_NE(whole.find("\nfullscreen on\n"), std::string::npos) << whole;
  const std::vector<ScriptCommand> all = Commands(whole);
  EXPECT_TRUE(tempo::WholeLinesOfRecording(whole).warnings.empty());
  for (std::size_t cut = 1; cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut after byte " + std::to_string(cut));
    const std::string_view text = std::string_view(whole).substr(0, cut);
    const tempo::ReplayedText replayed = tempo::WholeLinesOfRecording(text);
    const std::size_t wholeLines = text.rfind('\n') + 1;  // 0 without a newline
    EXPECT_EQ(replayed.text, text.substr(0, wholeLines));
    const auto linesBefore = std::count(text.begin(), text.begin() + wholeLines, '\n');
    const bool midLine = wholeLines < cut;
    const long named = midLine ? linesBefore + 1 : linesBefore;
    ASSERT_EQ(replayed.warnings.size(), 1u);
    EXPECT_TRUE(replayed.warnings[0].starts_with("script:" + std::to_string(named) + ": "))
        << replayed.warnings[0];
    EXPECT_NE(replayed.warnings[0].find(midLine ? "cut off in this line" : "cut off after"),
              std::string::npos)
        << replayed.warnings[0];
    const std::vector<ScriptCommand> commands = Commands(replayed.text);
    ASSERT_LE(commands.size(), all.size());
    for (std::size_t i = 0; i < commands.size(); ++i)
      EXPECT_TRUE(SameCommand(commands[i], all[i])) << "line " << commands[i].line;
  }
}

// Through the whole run: the replay of a recording cut in a number runs up to the line before
// and says so; a hand-written script, however it ends, is read as it is and refused whole
// when a line is malformed.
TEST(RecordingCut, OnlyARecordingIsReplayedUpToItsCut) {
  const std::string whole = ShortRecording();
  const std::size_t cutNumber = whole.find("dt 0.033381\n") + 7;  // "dt 0.03"
  const std::string cut = whole.substr(0, cutNumber);
  const long line = std::count(cut.begin(), cut.end(), '\n') + 1;
  const std::vector<std::string_view> gallery{"--start", "Gallery"};
  const ScriptRun cutRun = RunScript(cut, gallery);
  EXPECT_EQ(cutRun.status, 0) << cutRun.err;
  EXPECT_NE(cutRun.err.find("warn: script:" + std::to_string(line) +
                            ": the recording is cut off in this line"),
            std::string::npos)
      << cutRun.err;
  // Cut at a line's end, it is no whole recording either: it lacks its last line.
  const ScriptRun dumped = RunScript(cut.substr(0, cut.rfind('\n') + 1) + "dump\n", gallery);
  ASSERT_EQ(dumped.dumps.size(), 1u) << dumped.err;
  EXPECT_EQ(dumped.dumps[0]["frame"], 1) << "the frame before the cut line ran";
  EXPECT_NE(dumped.err.find("warn: script:" + std::to_string(line) +
                            ": the recording is cut off after this line"),
            std::string::npos)
      << dumped.err;

  const ScriptRun whole_run = RunScript(whole, gallery);
  EXPECT_EQ(whole_run.status, 0) << whole_run.err;
  EXPECT_EQ(whole_run.err.find("warn: script:"), std::string::npos) << whole_run.err;

  struct Refused {
    std::string script;
    std::string error;
  };
  const std::string malformedInside = whole.substr(0, cutNumber) + "\n" + whole.substr(cutNumber);
  const Refused refused[] = {
      {"frames 1\nfram", "script:2: unknown command \"fram\""},
      {"frames 1\ndt 0.", "script:2: dt wants"},
      {malformedInside, "script:" + std::to_string(line + 1) + ": unknown command"},
  };
  for (const Refused& r : refused) {
    const ScriptRun run = RunScript(r.script, gallery);
    EXPECT_EQ(run.status, 2) << r.script;
    EXPECT_NE(run.err.find(r.error), std::string::npos) << run.err;
    EXPECT_TRUE(run.dumps.empty());
  }
}

// A frame the recorder named as one the replay cannot give as the window did is warned of
// before the replay runs, by its line; only in a recording.
TEST(RecordingCut, AFrameNamedNotReproducibleIsWarnedOf) {
  std::ostringstream out;
  tempo::InputRecorder recorder(out, "Gallery", {1280, 720});
  Display display;
  Input input(display);
  for (int frame = 0; frame < 3; ++frame) {
    recorder.FrameStarts(display);
    if (frame == 1) recorder.WindowRequested({9000, 9000}, {1920, 1080});
    recorder.FrameRan(input, 0.1f);
  }
  recorder.Finish();
  const std::string recording = out.str();
  const std::size_t at = recording.find("\n# Not reproducible: frame 2: ");
  ASSERT_NE(at, std::string::npos) << recording;
  const long line = std::count(recording.begin(), recording.begin() + at + 1, '\n') + 1;
  const tempo::ReplayedText replayed = tempo::WholeLinesOfRecording(recording);
  ASSERT_EQ(replayed.warnings.size(), 1u);
  EXPECT_EQ(replayed.warnings[0],
            "script:" + std::to_string(line) +
                ": the replay differs from the recorded run here: frame 2: the game asked for a "
                "9000x9000 window and read 1920x1080 within the frame, where a replay reads "
                "8192x8192");
  const std::string handWritten = recording.substr(recording.find("dt "));
  EXPECT_TRUE(tempo::WholeLinesOfRecording(handWritten).warnings.empty());
}

}  // namespace
