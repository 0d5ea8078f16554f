/*
 * Feeds made-up frames through the input recorder and compares the script lines it writes with
 * hand-written ones, then takes those scripts back through the parser and the script runner. A
 * test describes a run as a list of FedFrame values; Record plays them in the order a window would
 * and returns the text split into header and frames. The later tests cover what a replay rests on:
 * floats and pixels that read back to the same bits, typed text escaped into one word, and full
 * screen switched by script. The --record option is tested at the command line too, including
 * targets that have to be refused before a window opens.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ControlsTestScreen.hpp"
#include "CoreFixtures.hpp"
#include "ScriptRun.hpp"
#include "app/App.hpp"
#include "app/InputRecorder.hpp"
#include "app/Options.hpp"
#include "app/Script.hpp"
#include "app/ScriptRunner.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "platform/Json.hpp"

namespace {

using tempo::Display;
using tempo::Input;
using tempo::Key;
using tempo::Size;
using tempo::Vec2;

// One frame as the window gives it: the size the window has as the frame begins, what the
// player did before it, what the game asks of the window during it, and its duration.
struct FedFrame {
  // The same size Record hands the recorder as its starting size, so a frame that leaves this
  // alone gives no resize line.
  Size window{1280, 720};
  std::function<void(Input&)> feed = [](Input&) {};
  std::optional<Size> request = std::nullopt;
  // Written as "dt 0.1", which is why most of the expected scripts below hold that line once.
  float seconds = 0.1f;
  // What the window said its size was when the request returned: by default the one asked.
  std::optional<Size> granted = std::nullopt;
  // Whether the window is full screen as the frame begins. It is reported apart from the size, so
  // a case can let the size arrive a frame after the switch.
  bool fullscreen = false;
};

// What one recording wrote, cut in two so that a test of frames need not repeat the comment lines
// above them.
struct Recording {
  std::string header;
  std::string frames;
};

// A request granted as a headless replay grants it.
Size Granted(Size requested) {
  // Each side is cut on its own: a side past the limit becomes the limit and the other stays as
  // asked.
  return {std::min(requested.width, tempo::kMaxWindowSide),
          std::min(requested.height, tempo::kMaxWindowSide)};
}

// Runs the frames through a fresh display, input and recorder, so nothing such as the last
// duration or pointer place carries over from one call to the next.
Recording Record(const std::vector<FedFrame>& frames, tempo::Rect viewport = {0, 0, 1, 1}) {
  Display display;
  display.ReportDisplaySize({1920, 1080});
  display.SetCameraViewport(viewport);
  Input input(display);
  std::ostringstream out;
  tempo::InputRecorder recorder(out, "Gallery", {1280, 720});
  for (const FedFrame& frame : frames) {
    // The size goes in before the feed because pointer pixels are fed on the window as it is in
    // that frame.
    display.ReportWindowSize(frame.window);
    display.ReportFullscreen(frame.fullscreen);
    frame.feed(input);
    // The recorder sees the display once the window and the player have had their say, but before
    // the game could ask for another size. A size that differs from what a replay would hold here
    // becomes a resize line.
    recorder.FrameStarts(display);
    input.BeginFrame();
    // A request falls between the start and the end of its frame, as the game makes it while the
    // frame runs. Without a granted size of its own, a frame gets the answer a replay would give.
    if (frame.request)
      recorder.WindowRequested(*frame.request, frame.granted.value_or(Granted(*frame.request)));
    recorder.FrameRan(input, frame.seconds);
  }
  // The header is three lines long. Each pass moves end just past the next newline, so after the
  // third it stands on the first character of the frames. A header of another length would shift
  // this cut.
  const std::string text = out.str();
  std::size_t end = 0;
  for (int line = 0; line < 3; ++line) end = text.find('\n', end) + 1;
  return {text.substr(0, end), text.substr(end)};
}

// The coordinates are captured by value, since the returned function is called only when Record
// reaches its frame.
std::function<void(Input&)> PointerAt(float x, float y) {
  return [x, y](Input& input) { input.FeedPointerPixels({x, y}); };
}

// Each case is a list of frames and the whole text expected for them, so a line too many fails as
// surely as a missing one.
TEST(InputRecorder, WritesEachFrameAsTheScriptLinesThatGiveTheSameInput) {
  struct Case {
    const char* what;
    std::vector<FedFrame> frames;
    const char* expected;
  };
  const Case cases[] = {
      {"idle frames of one duration: one dt, one line a frame",
       {{.seconds = coretest::kFrame},
        {.seconds = coretest::kFrame},
        {.seconds = coretest::kFrame}},
       "dt 0.033333335\nframes 1\nframes 1\nframes 1\n"},
      {"a dt line whenever the duration changes, and only then",
       {{.seconds = 0.1f}, {.seconds = 0.1f}, {.seconds = 0.25f}, {.seconds = 0.1f}},
       "dt 0.1\nframes 1\nframes 1\ndt 0.25\nframes 1\ndt 0.1\nframes 1\n"},
      {"a press and the pointer where it stays",
       {{.feed =
             [](Input& input) {
               // The second frame feeds the same point again and so adds nothing but its own
               // "frames 1".
               input.FeedPointerPixels({640, 360});
               input.FeedPrimaryDown();
             }},
        {.feed = PointerAt(640, 360)}},
       "dt 0.1\npixels 640 360\ndown\nframes 1\nframes 1\n"},
      {"a release and a press in one frame, each where it happened, then the pointer",
       {{.feed =
             [](Input& input) {
               // Three pointer places in one frame give three pixels lines: one before the
               // release, one before the press, and one for where the pointer ended. Keeping only
               // the last place would put both button events at 1280 0.
               input.FeedPointerPixels({320, 180});
               input.FeedPrimaryUp();
               input.FeedPointerPixels({960, 540});
               input.FeedPrimaryDown();
               input.FeedPointerPixels({1280, 0});
             }}},
       "dt 0.1\npixels 320 180\nup\npixels 960 540\ndown\npixels 1280 0\nframes 1\n"},
      {"a press and a release at one place need one pointer line",
       {{.feed =
             [](Input& input) {
               // The place is written before the press, and the release adds no second line
               // because the pointer has not moved since.
               input.FeedPointerPixels({0, 720});
               input.FeedPrimaryDown();
               input.FeedPrimaryUp();
             }}},
       "dt 0.1\npixels 0 720\ndown\nup\nframes 1\n"},
      {"keys of a frame in key order, typed text as one word",
       {{.feed =
             [](Input& input) {
               // Return is fed before A, yet the script lists A first. The two pieces of text join
               // into "a b#%é", in which the space, the # and the % are escaped and the é stays as
               // it is.
               input.FeedKeyDown(Key::Return);
               input.FeedKeyDown(Key::A);
               input.FeedText("a b");
               input.FeedText("#%é");
             }},
        {}},
       "dt 0.1\nkey A\nkey Return\ntext a%20b%23%25é\nframes 1\nframes 1\n"},
      {"the player's resize before the frame it comes to; the pointer keeps its pixels",
       {{.feed = PointerAt(640, 360)}, {.window = {960, 540}}, {.window = {960, 540}}},
       "dt 0.1\npixels 640 360\nframes 1\nresize 960 540\nframes 1\nframes 1\n"},
      {"the window's size first, then the pointer's pixels on it, a touch's fractions kept",
       {{.window = {640, 360}, .feed = PointerAt(320.25f, 359.5f)}},
       "resize 640 360\ndt 0.1\npixels 320.25 359.5\nframes 1\n"},
      {"the game's window request, granted as asked, as the replay grants it: no resize",
       {{.request = Size{1920, 1080}}, {.window = {1920, 1080}}},
       "dt 0.1\nframes 1\nframes 1\n"},
      {"a request the window manager cut short: the size the window got",
       {{.request = Size{9000, 9000}}, {.window = {1920, 1080}}},
       "dt 0.1\nframes 1\nresize 1920 1080\nframes 1\n"},
      {"a request the window manager refused: the size it kept",
       {{.request = Size{1920, 1080}}, {}},
       "dt 0.1\nframes 1\nresize 1280 720\nframes 1\n"},
      {"a request answered with another size before the game read it: that frame is named",
       {{.request = Size{1920, 1080}, .granted = Size{1280, 720}}, {}, {}},
       "# Not reproducible: frame 1: the game asked for a 1920x1080 window and read 1280x720 "
       "within the frame, where a replay reads 1920x1080\n"
       "dt 0.1\nframes 1\nresize 1280 720\nframes 1\nframes 1\n"},
      {"full screen with the display's size at once, then the windowed size back: no resize",
       {{},
        {.window = {1920, 1080}, .fullscreen = true},
        {.window = {1920, 1080}, .fullscreen = true},
        {}},
       "dt 0.1\nframes 1\nfullscreen on\nframes 1\nframes 1\nfullscreen off\nframes 1\n"},
      {"full screen whose size comes a frame after the switch, both ways",
       {{},
        {.fullscreen = true},
        {.window = {1920, 1080}, .fullscreen = true},
        {.window = {1920, 1080}},
        {}},
       "dt 0.1\nframes 1\nfullscreen on\nresize 1280 720\nframes 1\nresize 1920 1080\n"
       "frames 1\nfullscreen off\nresize 1920 1080\nframes 1\nresize 1280 720\nframes 1\n"},
      {"full screen left at another size than the one it began at",
       {{.window = {1000, 600}}, {.window = {1920, 1080}, .fullscreen = true}, {}},
       "resize 1000 600\ndt 0.1\nframes 1\nfullscreen on\nframes 1\nfullscreen off\n"
       "resize 1280 720\nframes 1\n"},
  };
  // A fresh recording for each case; the trace names the case when its text differs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Record(c.frames).frames, c.expected);
  }
}

// The header names the options a replay needs; the window's size is the one it was started
// with, whatever the game asked for before the first frame.
TEST(InputRecorder, TheHeaderCommentNamesTheReplaysOptions) {
  // The recorder is told 1280x720 at its start while the first frame already has 1920x1080. The
  // header therefore keeps the starting size, and the difference shows as a resize line before the
  // first frame.
  const Recording recording =
      Record({{.window = {1920, 1080}, .request = Size{1920, 1080}, .seconds = 0.05f}});
  EXPECT_EQ(recording.header,
            "# Recorded by tempo --record. Replay it with the options it was recorded with:\n"
            "#   tempo --headless --script FILE --start Gallery --window 1280x720 --display "
            "1920x1080\n"
            "# and a data directory holding what this run's held when it began.\n");
  EXPECT_EQ(recording.frames, "resize 1920 1080\ndt 0.05\nframes 1\n");
  // Header and frames are parsed together to show that the comment lines do no harm: only resize,
  // dt and frames count as commands, which makes three.
  const tempo::ParsedScript parsed = tempo::ParseScript(recording.header + recording.frames);
  ASSERT_FALSE(parsed.error);
  EXPECT_EQ(parsed.commands.size(), 3u);
}

// Where a touch puts the pointer (a fraction of the window's size, any float): the recording's
// pixels, read back as a script, are the recorded ones bit for bit.
TEST(InputRecorder, PixelLinesReadBackToTheRecordedPixelsExactly) {
  // The points in the order they were fed, to be compared with the parsed commands one by one.
  std::vector<Vec2> pixels;
  std::vector<FedFrame> frames;
  for (int i = 0; i < 300; ++i) {
    // Runs from 0 to exactly 1, so both edges of the width are among the points. It differs in
    // each frame, so the pointer moves every time and each frame needs its own pixels line.
    const float fx = static_cast<float>(i) / 299.0f;
    // 7 shares no factor with 300, so i * 7 % 300 takes each value from 0 to 299 once, in a
    // scattered order. The fraction thus jumps between 1 and 2/301 instead of running along with
    // fx.
    const float fy = 1.0f - static_cast<float>(i * 7 % 300) / 301.0f;
    const Vec2 p{fx * 1366.0f, fy * 768.0f};
    pixels.push_back(p);
    frames.push_back({.window = {1366, 768}, .feed = PointerAt(p.x, p.y)});
  }
  const tempo::ParsedScript parsed = tempo::ParseScript(Record(frames).frames);
  ASSERT_FALSE(parsed.error);
  std::size_t next = 0;
  for (const tempo::ScriptCommand& command : parsed.commands) {
    if (command.kind != tempo::ScriptCommand::Kind::Pixels) continue;
    // Stops the test before an extra pixels line could index past the end of the fed points.
    ASSERT_LT(next, pixels.size());
    // Plain equality on purpose: a tolerance would hide the rounding this test looks for.
    EXPECT_EQ(command.x, pixels[next].x) << "line " << command.line;
    EXPECT_EQ(command.y, pixels[next].y) << "line " << command.line;
    ++next;
  }
  // Without this count, a recording that dropped its last points would still pass the comparisons
  // above.
  EXPECT_EQ(next, pixels.size());
}

// `pixels` puts the pointer at those pixels exactly, where going through view coordinates
// would not (across 1366 pixels no float view coordinate gives 7 back), and `move` goes on
// from there.
TEST(ScriptPixels, PutThePointerAtThosePixelsExactly) {
  tempo::Engine engine;
  // The window needs its size first, because the view coordinates compared below depend on it.
  engine.display().ReportWindowSize({1366, 768});
  tempo::HeadlessHost host(engine, 0.1f);
  tempo::EventJournal journal(engine);
  std::ostringstream out, err;
  tempo::ScriptRunner runner(engine, host, journal, out, err);
  const tempo::ParsedScript parsed = tempo::ParseScript("pixels 7 676.25\nframes 1\n");
  ASSERT_FALSE(parsed.error);
  ASSERT_EQ(runner.Run(parsed.commands), 0) << err.str();
  EXPECT_EQ(engine.input().PointerPixels(), (Vec2{7, 676.25f}));
  // The same point taken to view coordinates and back. Its x must not come out as 7, or the check
  // above would not tell a direct write from one that went through the view.
  const Vec2 viaView = engine.display().ViewToPixels(engine.display().PixelsToView({7, 676.25f}));
  EXPECT_NE(viaView.x, 7.0f);

  // Run on the same engine, so it starts from the pointer left at 7 676.25. Half of the width of
  // 1366 is 683, which puts x near 690 and leaves y alone.
  const tempo::ParsedScript move = tempo::ParseScript("move 0.5 0 1\n");
  ASSERT_EQ(runner.Run(move.commands), 0) << err.str();
  EXPECT_NEAR(engine.input().PointerPixels().x, 7 + 683, 0.01);
  EXPECT_NEAR(engine.input().PointerPixels().y, 676.25, 0.01);
}

// The digits of a decimal without its point, exponent and the zeros around them.
int SignificantDigits(std::string text) {
  // Without an exponent the search finds nothing and the whole text is kept. "0.033333335" then
  // becomes "0033333335", whose first nonzero digit is at 2 and last at 9, so the result is 8. The
  // text must have no sign, as that would be counted as a digit.
  text = text.substr(0, text.find_first_of("eE"));
  std::erase(text, '.');
  const auto first = text.find_first_not_of('0');
  const auto last = text.find_last_not_of('0');
  return first == std::string::npos ? 0 : static_cast<int>(last - first + 1);
}

// Whether the value, rounded to that many significant digits, still parses to the same float. Text
// that gives no number counts as a no.
bool ReadsBackWithDigits(float value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
  return tempo::ParseFloat(text) == value;
}

// The frame durations a window measures: shortest, and read back bit for bit.
TEST(InputRecorder, FloatsAreWrittenShortestAndReadBackToTheSameBits) {
  // The fixed examples pin the form as well as the length: no exponent for these, and no decimal
  // point for a whole number.
  EXPECT_EQ(tempo::ShortestFloat(0.1f), "0.1");
  EXPECT_EQ(tempo::ShortestFloat(coretest::kFrame), "0.033333335");
  EXPECT_EQ(tempo::ShortestFloat(1), "1");
  for (const float value : {coretest::kFrame, 1.0f / 3, 0.016666668f, 0.12209523f, 1e-5f, 3.4e-7f,
                            59.99999f, 0.0327226f}) {
    const std::string text = tempo::ShortestFloat(value);
    const std::optional<float> back = tempo::ParseFloat(text);
    ASSERT_TRUE(back) << text;
    // Compares the bytes, which is stricter than ==, since that treats 0 and -0 as equal.
    EXPECT_EQ(std::memcmp(&*back, &value, sizeof value), 0) << text;
    // No decimal with fewer significant digits reads back to it.
    int fewest = 1;
    while (fewest < 9 && !ReadsBackWithDigits(value, fewest)) ++fewest;
    // Nine significant digits tell any two floats apart, so the search above ends at 9 at the
    // latest and its result is the true minimum to hold the text to.
    EXPECT_EQ(SignificantDigits(text), fewest) << text;
  }
}

// Spaces and # would otherwise end the word or start a comment in a script, and % opens an escape,
// so these are escaped along with control characters. Other UTF-8 text stays readable.
TEST(ScriptText, TypedTextIsOneWordWithPercentEscapes) {
  struct Case {
    const char* text;
    const char* word;
  };
  const Case cases[] = {{"abc", "abc"},
                        {"a b", "a%20b"},
                        {"#1 at 100%", "%231%20at%20100%25"},
                        {"tab\there\r\n", "tab%09here%0D%0A"},
                        {"世界", "世界"},
                        {"\x7f", "%7F"}};
  for (const Case& c : cases) {
    EXPECT_EQ(tempo::EncodeText(c.text), c.word);
    EXPECT_EQ(tempo::DecodeText(c.word), c.text);
  }
  // The decoder takes hex digits in either case, while the encoder above writes capitals.
  EXPECT_EQ(tempo::DecodeText("%4a%4A"), "JJ");
  // An escape needs two hex digits after the %: here they are absent, cut short, not hex, or
  // another %.
  for (const char* bad : {"%", "%4", "a%G1", "%%"}) EXPECT_FALSE(tempo::DecodeText(bad)) << bad;

  // The escaped # belongs to the text, whereas the bare one starts a comment that leaves no trace
  // in the word.
  const tempo::ParsedScript parsed = tempo::ParseScript("text a%20b%23  # a comment\n");
  ASSERT_FALSE(parsed.error);
  ASSERT_EQ(parsed.commands.size(), 1u);
  EXPECT_EQ(parsed.commands[0].kind, tempo::ScriptCommand::Kind::Text);
  EXPECT_EQ(parsed.commands[0].text, "a b#");
  for (const char* bad : {"text", "text a b", "text 100%"}) {
    const tempo::ParsedScript refused = tempo::ParseScript(bad);
    ASSERT_TRUE(refused.error) << bad;
    EXPECT_EQ(refused.error->line, 1);
  }
}

// `text` gives the next frame typed text, as a keyboard does, to the field being edited.
TEST(ScriptText, ReachesTheFieldBeingEditedInTheNextFrame) {
  // The process id keeps test processes running side by side out of each other's folder.
  const std::string dataDir =
      ::testing::TempDir() + "tempo-script-text-" + std::to_string(::getpid());
  std::filesystem::remove_all(dataDir);
  // Both text lines come before a frame runs, so they must add up to one change of the field, "a
  // b#". The dump between them and the frame shows that text waits for the frame.
  std::istringstream in("click NameField\ntext a%20b\ntext %23\ndump\nframes 1\ndump\n");
  std::ostringstream out, err;
  const int status =
      tempo::RunTempo({"--headless", "--script", "-", "--start", "Controls", "--data-dir", dataDir},
                      in, out, err, RegisterControlsTestScreen);
  std::filesystem::remove_all(dataDir);
  ASSERT_EQ(status, 0) << err.str();
  std::istringstream lines(out.str());
  std::string before, after;
  ASSERT_TRUE(std::getline(lines, before) && std::getline(lines, after));
  EXPECT_EQ(tempo::Json::parse(before)["events"], tempo::Json::array({"save", "load Controls"}));
  // Holds the field's change alone: the events of the first dump are not listed again.
  EXPECT_EQ(tempo::Json::parse(after)["events"], tempo::Json::array({"debug field changed a b#"}));
}

TEST(RecordOption, IsForTheWindowAndNamesAFile) {
  const tempo::Result<tempo::Options> parsed = tempo::ParseOptions({"--record", "out.txt"});
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed->record, "out.txt");
  EXPECT_FALSE(tempo::ParseOptions({"--record"}).ok());
  const tempo::Result<tempo::Options> headless =
      tempo::ParseOptions({"--headless", "--record", "r.txt"});
  ASSERT_FALSE(headless.ok());
  // The message has to name the option, so that a refusal for some other reason does not pass.
  EXPECT_NE(headless.error().find("--record"), std::string::npos);
}

// Found out before the window opens: a recording that could not be written is refused.
TEST(RecordOption, AFileThatCannotBeWrittenIsAUsageError) {
  const std::string dataDir =
      ::testing::TempDir() + "tempo-record-option-" + std::to_string(::getpid());
  // A folder stands where the file should go; creating it creates the data directory above it too.
  const std::string folder = dataDir + "/a-folder";
  std::filesystem::create_directories(folder);
  std::istringstream in;
  std::ostringstream out, err;
  const int status = tempo::RunTempo({"--record", folder, "--data-dir", dataDir, "--content",
                                      TEMPO_BUILD_CONTENT_DIR, "--start", "Gallery"},
                                     in, out, err);
  std::filesystem::remove_all(dataDir);
  EXPECT_EQ(status, 2);
  EXPECT_NE(err.str().find("tempo: cannot write the recording " + folder), std::string::npos)
      << err.str();
  // The log lines about the window start with "window:", so their absence shows the refusal came
  // first.
  EXPECT_EQ(err.str().find("window:"), std::string::npos) << "no window opens";
}

// Every file that cannot be opened for writing is refused the same way, with its reason.
TEST(RecordOption, AFileThatCannotBeOpenedIsAUsageErrorWithItsReason) {
  const std::string dataDir =
      ::testing::TempDir() + "tempo-record-unopened-" + std::to_string(::getpid());
  std::filesystem::create_directories(dataDir + "/a-folder");
  struct Case {
    std::string file;
    const char* reason;
  };
  // Three different ways for opening to fail: the path is a folder, its parent is absent, or the
  // system denies writing.
  const Case cases[] = {
      {dataDir + "/a-folder", "it is a directory"},
      {dataDir + "/no-such-folder/recording.txt", "No such file or directory"},
      // Not writable even by root.
      {"/sys/kernel/notes", "Permission denied"},
  };
  for (const Case& c : cases) {
    // Fresh streams for each case, so one case's message cannot satisfy the next.
    std::istringstream in;
    std::ostringstream out, err;
    const int status = tempo::RunTempo({"--record", c.file, "--data-dir", dataDir, "--content",
                                        TEMPO_BUILD_CONTENT_DIR, "--start", "Gallery"},
                                       in, out, err);
    EXPECT_EQ(status, 2) << c.file;
    EXPECT_NE(err.str().find("tempo: cannot write the recording " + c.file + ": " + c.reason),
              std::string::npos)
        << err.str();
  }
  std::filesystem::remove_all(dataDir);
}

// `fullscreen on` fills the display at once, as a desktop does with F11, and the game corrects
// no size while it lasts; `fullscreen off` gives the window back the size it had. F1 in full
// screen leaves it for the next fixed size, windowed.
TEST(ScriptFullscreen, FillsTheDisplayAndGivesTheWindowedSizeBack) {
  // Four dumps: windowed after the resize has settled, in full screen after 20 frames, right after
  // leaving it with no frame in between, and after F1. The display is larger than 1920 x 1080, so
  // that size in the last dump cannot be the full screen's.
  const ScriptRun run = RunScript(
      "frames 2\nresize 1000 600\nframes 20\ndump\nfullscreen on\nframes 20\ndump\n"
      "fullscreen off\ndump\nfullscreen on\nframes 1\nkey F1\nframes 20\ndump\n",
      {"--start", "Play", "--display", "2560x1440"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 4u);
  EXPECT_EQ(run.dumps[1]["window"]["width"], 2560);
  EXPECT_EQ(run.dumps[1]["window"]["height"], 1440);
  // What the aspect keeper made of the player's 1000 x 600 before full screen.
  EXPECT_NE(run.dumps[0]["window"]["height"], 600);
  // Compared with the first dump instead of fixed numbers, because the size to return to is the
  // corrected one and not the 1000 x 600 the script asked for.
  EXPECT_EQ(run.dumps[2]["window"]["width"], run.dumps[0]["window"]["width"]);
  EXPECT_EQ(run.dumps[2]["window"]["height"], run.dumps[0]["window"]["height"]);
  EXPECT_EQ(run.dumps[3]["window"]["aspectType"], "Large") << run.dumps[3].dump();
  EXPECT_EQ(run.dumps[3]["window"]["width"], 1920);
  EXPECT_EQ(run.dumps[3]["window"]["height"], 1080);
  for (const char* bad : {"fullscreen", "fullscreen yes", "fullscreen on off"}) {
    const tempo::ParsedScript refused = tempo::ParseScript(bad);
    ASSERT_TRUE(refused.error) << bad;
  }
}

}  // namespace
