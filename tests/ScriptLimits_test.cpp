/*
 * Holds scripts and command lines to their limits: sizes, frame lengths, waits, key names, script
 * files, screenshots and slides that cannot work. Most tests run the whole program in-process,
 * through RunScript where parsed dumps are wanted and through RunTempoWith where the raw output or
 * extra screens matter. A few drive the parser, the runner, the headless host or the off-screen
 * canvas directly. Refusals are judged by status 2, the message with its line number, and the lack
 * of output, which shows how far the script got.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "ScriptRun.hpp"
#include "TempDir.hpp"
#include "UiTestKit.hpp"
#include "app/Options.hpp"
#include "app/Script.hpp"
#include "app/ScriptRunner.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "backends/headless/OffscreenCanvas.hpp"
#include "platform/ui/Slider.hpp"

namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// Unlike RunScript, it adds no options and clears no folder, so callers pass --headless, --script
// and --data-dir themselves. The arguments are views, so the strings behind them must last until
// the call returns.
Outcome RunTempoWith(std::vector<std::string_view> args, const std::string& input = {},
                     const tempo::ScreenRegistration& extraScreens = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = tempo::RunTempo(args, in, out, err, extraScreens);
  return {status, out.str(), err.str()};
}

// ---------------------------------------------------------------------------------------------
// Sizes and frame durations

TEST(ScriptLimits, SizesAndFrameDurationsOutOfRangeAreRefusedBeforeAnythingRuns) {
  // 4294967297 is 2^32 + 1, which 32 bits would keep as 1, and 2147483648 is 2^31, one more than a
  // signed 32-bit number holds. 99999999999999999999 does not fit in 64 bits either, and only the
  // start of its message is compared. 8193 and 60.01 lie just past their limits. nan compares
  // false with both bounds, so only a check that asks for a value inside them refuses it.
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      // Once wrapped to 1 x 1, to a negative width, and tried to draw 40 GB.
      {"resize 4294967297 4294967297", "resize wants a width and a height, each from 1 to 8192"},
      {"resize 2147483648 720", "resize wants a width and a height, each from 1 to 8192"},
      {"resize 100000 100000", "resize wants a width and a height, each from 1 to 8192"},
      {"resize 1280 8193", "resize wants a width and a height, each from 1 to 8192"},
      {"resize 99999999999999999999 720", "resize wants a width and a height"},
      // Once carried the clock to infinity, which a dump wrote as null.
      {"dt 3e38", "dt wants seconds above 0 and at most 60"},
      {"dt 60.01", "dt wants seconds above 0 and at most 60"},
      {"dt inf", "dt wants seconds above 0 and at most 60"},
      {"dt nan", "dt wants seconds above 0 and at most 60"},
      {"dt -0.5", "dt wants seconds above 0 and at most 60"},
  };
  for (const auto& c : cases) {
    // The dump stands ahead of the bad line on purpose: had the script been run line by line, it
    // would have been printed before the error. No dumps at all means that the whole script was
    // checked first.
    const ScriptRun run = RunScript(std::string("dump\n") + c.line + "\nframes 2\ndump\n");
    EXPECT_EQ(run.status, 2) << c.line;
    EXPECT_NE(run.err.find(std::string("script:2: ") + c.error), std::string::npos)
        << c.line << "\n"
        << run.err;
    EXPECT_TRUE(run.dumps.empty()) << c.line;
  }
}

// Each of these once ran for ever.
TEST(ScriptLimits, AWaitBeyondItsSecondsOrItsFramesIsRefusedBeforeAnythingRuns) {
  const std::string rule = "wait wants seconds from 0 to 3600 that run at most 1000000 frames";
  const struct {
    const char* script;
    std::vector<std::string_view> options;
    std::string error;
  } cases[] = {
      {"wait 1e30", {}, "script:2: " + rule},
      {"wait 3600.5", {}, "script:2: " + rule},
      {"dt 1e-45\nwait 1",
       {},
       "script:3: wait 1 at frames of 1.4013e-45 s would run 7.13617e+44 frames; " + rule},
      {"dt 0.001\nwait 1000.5",
       {},
       "script:3: wait 1000.5 at frames of 0.001 s would run 1.0005e+06 frames; " + rule},
      {"wait 600",
       {"--dt", "0.0005"},
       "script:2: wait 600 at frames of 0.0005 s would run 1.2e+06 frames; " + rule},
      {"dt 60\nwait 60\ndt 1e-45\nwait 0", {}, ""},  // a wait of 0 runs no frame at all
  };
  for (const auto& c : cases) {
    const ScriptRun run = RunScript(std::string("dump\n") + c.script + "\ndump\n", c.options);
    // An empty error marks a script that must be accepted, so both dumps have to appear.
    if (c.error.empty()) {
      EXPECT_EQ(run.status, 0) << c.script << "\n" << run.err;
      EXPECT_EQ(run.dumps.size(), 2u) << c.script;
      continue;
    }
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.err.find(c.error + "\n"), std::string::npos) << c.script << "\n" << run.err;
    EXPECT_TRUE(run.dumps.empty()) << c.script;
  }
}

// The longest wait there is: the most frames, and the most seconds at the usual frame.
TEST(ScriptLimits, AWaitAtItsLimitsRunsToItsEnd) {
  // 1000 / 0.001 is 1,000,000 frames and 3600 / 0.5 is 7200. The counts must be exact: 0.001 has
  // no exact float, and its rounding may not add or lose a frame over a million steps. The frame
  // number runs on from one wait to the next.
  const ScriptRun run = RunScript("dt 0.001\nwait 1000\ndump\ndt 0.5\nwait 3600\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["frame"], 1000000);
  EXPECT_EQ(run.dumps[1]["frame"], 1000000 + 7200);
}

// A window's frames last what they take, so no frame count is known before the run: the runner
// stops a wait at the most frames a wait may run.
TEST(ScriptLimits, AWaitOfFramesOfNoSetLengthStopsAtItsMostFrames) {
  tempo::Engine engine;
  tempo::HeadlessHost host(engine, 1e-6f);  // as a window whose frames take a microsecond
  tempo::EventJournal journal(engine);
  std::ostringstream out, err;
  tempo::ScriptRunner runner(engine, host, journal, out, err);
  // Two seconds at a microsecond a frame would take 2,000,000 frames, twice the limit. Parsing
  // accepts the wait because the script sets no frame length, and calling the runner directly
  // leaves the stop to its own count. The frame ahead of the wait must not be charged to it, hence
  // 1 + kMaxWaitFrames below.
  const tempo::ParsedScript parsed = tempo::ParseScript("frames 1\nwait 2\ndump\n");
  ASSERT_FALSE(parsed.error);
  EXPECT_EQ(runner.Run(parsed.commands), tempo::ScriptRunner::kScriptError);
  EXPECT_EQ(engine.time().frameCount, 1 + tempo::kMaxWaitFrames);
  EXPECT_EQ(err.str(),
            "script:2: the wait ran 1000000 frames, the most it may, and its time has "
            "not passed; " +
                std::string("wait wants seconds from 0 to 3600 that run at most "
                            "1000000 frames\n"));
  EXPECT_EQ(out.str(), "");
}

TEST(ScriptLimits, TheLargestSizeAndTheLongestFrameAreTakenAndDumpFiniteFigures) {
  const ScriptRun run = RunScript("dt 60\nframes 3\nresize 8192 8192\ndump\n");
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  const tempo::Json& dump = run.dumps[0];
  EXPECT_EQ(dump["window"]["width"], 8192);
  EXPECT_EQ(dump["window"]["height"], 8192);
  // Asserted before the value is read as a float, since a null here could not be converted. Three
  // frames of 60 s make the 180 below.
  ASSERT_TRUE(dump["time"].is_number()) << dump.dump();
  EXPECT_FLOAT_EQ(dump["time"].get<float>(), 180.0f);
}

TEST(ScriptLimits, TheCommandLineRefusesWhatAScriptLineWould) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"--dt", "1e38"},
      {"--dt", "inf"},
      {"--dt", "61"},
      {"--dt", "0"},
      {"--window", "100000x100000"},
      {"--window", "4294967297x1"},
      {"--display", "8193x1080"},
  };
  // Each case is copied because the common options are appended to it. They go at the end, so
  // args[0] is still the tested option when the message is compared.
  for (std::vector<std::string_view> args : cases) {
    const std::string shown = std::string(args[0]) + " " + std::string(args[1]);
    args.insert(args.end(), {"--headless", "--script", "-", "--data-dir", ProcessDataDir()});
    const Outcome run = RunTempoWith(args, "dump\n");
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_NE(run.err.find(std::string("tempo: ") + std::string(args[0]) + " wants"),
              std::string::npos)
        << shown << "\n"
        << run.err;
    EXPECT_TRUE(run.out.empty()) << shown;
  }
}

// The game's own window request is granted as a window manager would: within what can be
// drawn, so that a screenshot after it never tries for more memory than the largest window.
TEST(ScriptLimits, TheHeadlessHostKeepsTheGamesWindowRequestsDrawable) {
  tempo::Engine engine;
  tempo::HeadlessHost host(engine, coretest::kFrame);
  // Each side is brought into range by itself: 100000 comes down to 8192 and 0 goes up to 1. The
  // canvas below does not adjust a size but refuses it, at one pixel over the limit.
  engine.display().RequestWindowSize({100000, 0});
  EXPECT_EQ(engine.display().windowSize(), (tempo::Size{8192, 1}));

  const auto canvas = tempo::OffscreenCanvas::Create({8193, 1}, {}, nullptr, engine.log());
  EXPECT_FALSE(canvas.ok());
  EXPECT_EQ(canvas.error(),
            "cannot draw 8193x1 pixels off-screen: each side must be from 1 to 8192");
}

// ---------------------------------------------------------------------------------------------
// Key names

TEST(ScriptLimits, KeyNamesAreTakenInAnyCase) {
  const std::vector<std::pair<const char*, tempo::Key>> cases = {
      {"a", tempo::Key::A},           {"A", tempo::Key::A},         {"z", tempo::Key::Z},
      {"f1", tempo::Key::F1},         {"F12", tempo::Key::F12},     {"escape", tempo::Key::Escape},
      {"RETURN", tempo::Key::Return}, {"sPaCe", tempo::Key::Space},
  };
  for (const auto& [name, key] : cases) {
    const tempo::ParsedScript parsed = tempo::ParseScript(std::string("key ") + name);
    // The message is streamed only when the assertion fails, that is when there is an error to
    // read it from.
    ASSERT_FALSE(parsed.error) << name << ": " << parsed.error->message;
    EXPECT_EQ(parsed.commands.at(0).key, key) << name;
  }
  // Only the case of a name is free: numbers outside the function keys, short forms and doubled
  // letters are still refused.
  for (const char* name : {"f13", "f0", "esc", "aa"})
    EXPECT_TRUE(tempo::ParseScript(std::string("key ") + name).error) << name;
}

// A lower-case key reaches the game as the key: F1 cycles the window sizes.
TEST(ScriptLimits, ALowerCaseKeyWorksTheGame) {
  // The frame between the key and the dump gives the game a chance to act on the press. The window
  // starts at a known width, so any other width shows that the key arrived.
  const ScriptRun run = RunScript("key f1\nframes 1\ndump\n", {"--window", "1280x720"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_NE(run.dumps[0]["window"]["width"], 1280) << run.dumps[0].dump();
}

// ---------------------------------------------------------------------------------------------
// Script files

TEST(ScriptLimits, AScriptBeyondItsLargestSizeIsRefusedAndOneAtItIsRun) {
  std::string largest = "dump\n";
  // Blank lines do nothing, so the padding brings the script to exactly the limit while its one
  // command stays the dump. A single newline more is then the whole difference between the script
  // that runs and the one refused.
  largest.resize(tempo::kMaxScriptBytes, '\n');
  const Outcome taken =
      RunTempoWith({"--headless", "--script", "-", "--data-dir", ProcessDataDir()}, largest);
  EXPECT_EQ(taken.status, 0) << taken.err;
  EXPECT_NE(taken.out.find("\"frame\":0"), std::string::npos);

  const Outcome refused =
      RunTempoWith({"--headless", "--script", "-", "--data-dir", ProcessDataDir()}, largest + "\n");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "script: - is larger than 4 MiB, the most a script may be\n");
  EXPECT_TRUE(refused.out.empty());
}

TEST(ScriptLimits, AFolderIsNoScript) {
  const std::string folder = ::testing::TempDir();
  const Outcome run =
      RunTempoWith({"--headless", "--script", folder, "--data-dir", ProcessDataDir()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "script: " + folder + " is a directory, not a script\n");
}

TEST(ScriptLimits, AScreenshotThatTheDiskDoesNotTakeIsAScriptError) {
  // Every write to this device fails with "No space left on device". Were an ordinary file in its
  // place, the screenshot would succeed and the test would say nothing about full disks.
  ASSERT_TRUE(std::filesystem::is_character_file("/dev/full"))
      << "/dev/full is missing; restore it with: mknod -m 666 /dev/full c 1 7";
  const ScriptRun run = RunScript("frames 1\nscreenshot /dev/full\ndump\n");
  EXPECT_EQ(run.status, 2);
  // The line, the file and the reason, whichever writer met the full disk.
  EXPECT_NE(run.err.find("script:2: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("/dev/full"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
  EXPECT_TRUE(run.dumps.empty());
}

// ---------------------------------------------------------------------------------------------
// A slider whose handle has no place on the window

// Canvas/StraySlider is shown, but its handle and the handle's parent, which is its track, lie
// under a root with no canvas.
void RegisterStrayHandleScreen(tempo::Engine& engine) {
  engine.RegisterScreen("StrayHandle", [](tempo::Engine& e) {
    tempo::GameObject& canvas = uitest::AddCanvas(e);
    tempo::GameObject& slider = uitest::AddPanel(e, "StraySlider", canvas, {0, 0}, {600, 40});
    tempo::GameObject& track =
        uitest::AddElement(e, "StrayTrack", e.CreateObject("Stray"), {0, 0}, {560, 40});
    // The handle gets its own RectTransform but no canvas above it: its parents are StrayTrack and
    // the root Stray. The slider itself stands on the canvas, so the command finds it shown and
    // fails only when it needs the handle's place.
    tempo::GameObject& handle = e.CreateObject("StrayHandle", &track);
    slider.AddComponent<tempo::Slider>().handleRect =
        tempo::Handle<tempo::RectTransform>(&handle.AddComponent<tempo::RectTransform>());
  });
}

TEST(ScriptLimits, SlidingASliderWhoseHandleIsUnderNoCanvasIsAScriptError) {
  const Outcome run = RunTempoWith(
      {"--headless", "--script", "-", "--start", "StrayHandle", "--data-dir", ProcessDataDir()},
      "frames 1\nslide StraySlider 0.5\ndump\n", RegisterStrayHandleScreen);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "script:2: the handle or the track of \"Canvas/StraySlider\" is not under a canvas, "
            "so it has no place on the window\n");
  EXPECT_TRUE(run.out.empty());
}

// Three sliders that a press does not move: one that its screen holds where it is, one that is
// not interactable, and one under a panel.
void RegisterUnmovedSlidersScreen(tempo::Engine& engine) {
  engine.RegisterScreen("UnmovedSliders", [](tempo::Engine& e) {
    tempo::GameObject& canvas = uitest::AddCanvas(e);
    // Builds a working slider at 0.8: a handle inside an area, both below the slider's own panel.
    // Different heights keep the three apart, so that each fails for its own reason.
    auto addSlider = [&](const char* name, float y) -> tempo::Slider& {
      tempo::GameObject& object = uitest::AddPanel(e, name, canvas, {0, y}, {600, 40});
      tempo::GameObject& area = uitest::AddElement(e, "Area", object, {0, 0}, {560, 40});
      tempo::GameObject& handle = uitest::AddPanel(e, "Handle", area, {0, 0}, {40, 60});
      auto& slider = object.AddComponent<tempo::Slider>();
      slider.handleRect =
          tempo::Handle<tempo::RectTransform>(handle.GetComponent<tempo::RectTransform>());
      slider.SetValue(0.8f);
      return slider;
    };
    tempo::Slider& held = addSlider("HeldSlider", 300);
    // Puts the value back whenever a drag changes it. SetValueWithoutNotify keeps that from
    // raising onValueChanged again and calling this listener from within itself. It is added after
    // the value was set to 0.8.
    held.onValueChanged.Add([&held](float) { held.SetValueWithoutNotify(0.8f); });
    addSlider("LockedSlider", 0).interactable = false;
    addSlider("CoveredSlider", -300);
    // Added to the canvas after the sliders, so it lies over them and takes the press. Its 700 x
    // 100 at the same centre covers the 600 x 40 panel and the 60 high handle whole.
    uitest::AddPanel(e, "Cover", canvas, {0, -300}, {700, 100});
  });
}

TEST(ScriptLimits, ASlideThatCannotMoveItsSliderIsAScriptError) {
  // The three refusals differ in what they find: LockedSlider does not take the pointer,
  // CoveredSlider's press would land on another object, and HeldSlider can be pressed but still
  // stands at 0.8 after the slide. Whole messages are compared, so nothing else may be written to
  // the error output.
  const struct {
    const char* slide;
    const char* error;
  } cases[] = {
      {"slide HeldSlider 0.2", "the slide had no effect: \"Canvas/HeldSlider\" stayed at 0.800000"},
      {"slide LockedSlider 0.2", "\"Canvas/LockedSlider\" does not take the pointer"},
      {"slide CoveredSlider 0.2",
       "\"Canvas/CoveredSlider\" cannot take the pointer yet: a press on its handle reaches "
       "\"Canvas/Cover\""},
  };
  for (const auto& c : cases) {
    const Outcome run = RunTempoWith({"--headless", "--script", "-", "--start", "UnmovedSliders",
                                      "--data-dir", TEMPO_TEST_DATA_DIR},
                                     std::string("frames 1\n") + c.slide + "\ndump\n",
                                     RegisterUnmovedSlidersScreen);
    EXPECT_EQ(run.status, 2) << c.slide;
    EXPECT_EQ(run.err, std::string("script:2: ") + c.error + "\n") << c.slide;
    EXPECT_TRUE(run.out.empty()) << c.slide;
  }
  // A slide to where the slider stands already moves nothing, and that is no error.
  const Outcome still =
      RunTempoWith({"--headless", "--script", "-", "--start", "UnmovedSliders", "--data-dir",
                    TEMPO_TEST_DATA_DIR},
                   "frames 1\nslide HeldSlider 0.8\ndump\n", RegisterUnmovedSlidersScreen);
  EXPECT_EQ(still.status, 0) << still.err;
}

// The settings window opened while the play screen fades in: the fade's overlay takes every
// press, so the slide once did nothing and reported success.
TEST(ScriptLimits, ASlideOnTheSettingsWindowWhileThePlayScreenFadesInIsAScriptError) {
  const std::string settings = "key C\nframes 1\nslide BgmSlider 0.3\ndump\n";
  const ScriptRun early = RunScript("frames 1\n" + settings, {"--start", "Play"});
  EXPECT_EQ(early.status, 2);
  // Drops whatever was written before the script error. With no "script:" in the output, substr
  // throws and the test fails.
  EXPECT_EQ(early.err.substr(early.err.find("script:")),
            "script:4: \"Canvas/UICanvas/SettingWindow/SettingWindowPanel/BgmSlider\" cannot "
            "take the pointer yet: a press on its handle reaches \"Canvas/OverlayUI/Overlay\"\n");
  EXPECT_TRUE(early.dumps.empty());

  // The same commands after 30 frames instead of 1 succeed, so the early failure is due to the
  // fade alone and not to the path or the slider.
  const ScriptRun faded = RunScript("frames 30\n" + settings, {"--start", "Play"});
  ASSERT_EQ(faded.status, 0) << faded.err;
  ASSERT_EQ(faded.dumps.size(), 1u);
  EXPECT_EQ(faded.dumps[0]["save"]["bgmVolumeRate"], 0.3f);
}

// ---------------------------------------------------------------------------------------------
// Help

TEST(ScriptLimits, HelpAndAnUnknownStartNameTheScreensAndHelpTheAutomationDocument) {
  const Outcome help = RunTempoWith({"--help", "--content", TEMPO_BUILD_CONTENT_DIR});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("docs/automation.md"), std::string::npos) << help.out;
  const auto screens = help.out.find("Screens for --start (Boot when none is given): ");
  ASSERT_NE(screens, std::string::npos) << help.out;
  // Cuts out the one line that lists the screens, so that a name mentioned elsewhere in the help
  // does not count.
  const std::string listed = help.out.substr(screens, help.out.find('\n', screens) - screens);
  for (const char* name : {"Boot", "TitleE", "AdvE", "Gallery", "Prototype", "Title"})
    EXPECT_NE(listed.find(name), std::string::npos) << name << " in " << listed;

  const Outcome unknown = RunTempoWith({"--headless", "--start", "Nowhere", "--content",
                                        TEMPO_BUILD_CONTENT_DIR, "--data-dir", ProcessDataDir()});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("tempo: there is no screen named \"Nowhere\"; the screens are "),
            std::string::npos)
      << unknown.err;
  // Several neighbours are compared as one string, so their order and the separators are checked
  // along with the names.
  EXPECT_NE(unknown.err.find("AdvC1, AdvC2, AdvE, AdvJ, AdvQuickC1"), std::string::npos)
      << unknown.err;
}

}  // namespace
