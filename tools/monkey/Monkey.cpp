/*
 * Plays the game headless with input drawn from a seed, and stops at the first frame that breaks a
 * rule or the first run that leaves too much heap in use. RunMonkey loads the screens once, then
 * has PlayOneRun build a new engine for each run, prepare its settings folder and hand it to a
 * MonkeyRun. That object picks random actions, feeds their input to the engine and steps it frame
 * by frame; after a frame the state dump is digested and given to CheckFrame. Part of the game's
 * state lives in statics outside the engine, so it has to be reset before a run's engine is built.
 */
#include "monkey/Monkey.hpp"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <random>
#include <set>

#include "app/App.hpp"
#include "app/ContentDir.hpp"
#include "app/EventJournal.hpp"
#include "app/ObjectPath.hpp"
#include "app/Options.hpp"
#include "app/StateDump.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "game/GameComponents.hpp"
#include "game/ProcessState.hpp"
#include "game/menus/ManualWindow.hpp"
#include "game/menus/SettingWindow.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/play/CharacterBase.hpp"
#include "game/play/PlayManager.hpp"
#include "platform/screens/ScreenLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/Slider.hpp"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of the bytes handed out and not yet freed (GCC ships no header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tempo {

const char* const kMonkeyUsage =
    "usage: tempo_monkey [--seed N] [--runs N] [--frames N] [--start SCREEN] [--content DIR]\n"
    "                    [--data-dir DIR] [--heap-growth-kib N] [--trace] [--dumps]\n"
    "Plays the game headless N times with random input from the seed, checking every frame.\n";

namespace {

// The range CheckPlay accepts for the animation speed, before the slack. Its failure text spells
// out the same two numbers, so a change here needs one there.
constexpr float kSlowest = 0.5f;
constexpr float kFastest = 1.3f;
// The animation speed is a float product of the gains; a rounding either side is not a fault.
constexpr float kSpeedSlack = 1e-5f;

// The game's own keys, and those the platform gives meaning to.
constexpr std::array kKeys = {Key::Q,  Key::W,   Key::E,      Key::F,      Key::A,
                              Key::S,  Key::D,   Key::Z,      Key::X,      Key::C,
                              Key::F1, Key::F11, Key::Escape, Key::Return, Key::Space};

// The bytes of the heap in use, as the allocator counts them.
std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  // Large blocks that the allocator maps on their own are not part of uordblks; without hblkhd a
  // big buffer left behind would not show in the heap check.
  return mallinfo2().uordblks + mallinfo2().hblkhd;
#endif
}

// The second field of statm is the resident size in pages. If the file cannot be read the result
// is 0, which does no harm to the outcome: the figure is printed, not checked.
std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// FNV-1a, to tell two runs' dumps apart in one number.
std::uint64_t Digest(std::uint64_t digest, const std::string& text) {
  // The byte is read as unsigned so that characters above 0x7F mix in alike whether or not plain
  // char is signed. The product wraps at 64 bits, as the hash intends.
  for (unsigned char c : text) digest = (digest ^ c) * 0x100000001b3ULL;
  return digest;
}

// The game's handles are statics, not members of an engine, so one may be empty or point at a
// component of another engine. Both cases give null here, which the checks take as "nothing to
// check".
template <class T>
const T* OnEngine(const Handle<T>& instance, const Engine& engine) {
  const T* component = instance.Get();
  return component && &component->engine() == &engine ? component : nullptr;
}

Status CheckPlay(const Engine& engine) {
  const PlayManager* play = OnEngine(PlayManager::playManager, engine);
  if (!play) return {};
  // Written as a negation because a comparison with NaN is false: NaN fails the first test, and
  // isfinite is left to catch positive infinity.
  if (!(play->nowEngery >= 0) || !std::isfinite(play->nowEngery))
    return Failure{"the energy is " + std::to_string(play->nowEngery) +
                   ", below 0 or not a number"};
  if (const CharacterBase* character = play->NowCharacter()) {
    const float speed = character->AnimationSpeed();
    // The negated form makes NaN fail as well. With the slack, 1.300005 still passes and 1.30002
    // does not.
    if (!(speed >= kSlowest - kSpeedSlack && speed <= kFastest + kSpeedSlack))
      return Failure{"the animation speed is " + std::to_string(speed) + ", outside 0.5 .. 1.3"};
  }
  return {};
}

// The window keys make the windows exclude one another: Z, X and C each close the other two
// before toggling their own, so after one of them the settings window and the manual are never
// both open. Nothing more holds at every frame: the option menu's buttons open either over the
// other, the first-play manual opens over whatever is open (in the frame of a key too), and no
// key touches the language list.
Status CheckWindows(const Engine& engine, std::optional<Key> keyThisFrame,
                    bool manualOpenedByItself) {
  // An empty optional is unequal to every key, so a frame without a key press also returns here.
  // Past this line the key is known to be set, which the dereference in the failure text relies
  // on.
  if (keyThisFrame != Key::Z && keyThisFrame != Key::X && keyThisFrame != Key::C) return {};
  if (manualOpenedByItself) return {};
  const SettingWindow* setting = OnEngine(SettingWindow::settingWindow, engine);
  const ManualWindow* manual = OnEngine(ManualWindow::manualWindow, engine);
  if (setting && setting->IsOpening() && manual && manual->IsOpening())
    return Failure{"the settings window and the manual are both open after the key " +
                   std::string(KeyName(*keyThisFrame))};
  return {};
}

}  // namespace

// Run 0 uses the seed itself, which is what makes a replay work: run 3 of seed 7 gets 10, and a
// monkey started with seed 10 gets 10 for its run 0.
std::uint64_t RunSeed(std::uint64_t seed, int run) {
  return seed + static_cast<std::uint64_t>(run);
}

// Searches depth first and stops at the first hit, adding a key or an array index to the path at
// each level: {"a": [1.5, NaN]} gives "/a/1". Integers need no test, as they are always finite.
std::optional<std::string> FindNonFiniteNumber(const Json& value, const std::string& path) {
  if (value.is_number_float()) {
    if (std::isfinite(value.get<double>())) return std::nullopt;
    // A bare number at the root has an empty path, which would leave the message without a place,
    // so it is reported as "/".
    return path.empty() ? std::string("/") : path;
  }
  if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      if (auto found = FindNonFiniteNumber(item, path + "/" + key)) return found;
    }
  }
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (auto found = FindNonFiniteNumber(value[i], path + "/" + std::to_string(i))) return found;
    }
  }
  return std::nullopt;
}

Status CheckFrame(const Engine& engine, const std::vector<std::string>& screens, const Json& dump,
                  std::optional<Key> keyThisFrame, bool manualOpenedByItself) {
  // The checks run in a fixed order and the first failure is returned, so a broken frame reports a
  // single cause.
  if (std::find(screens.begin(), screens.end(), engine.screenName()) == screens.end())
    return Failure{"the screen \"" + engine.screenName() + "\" is not one of the content's"};
  if (Status play = CheckPlay(engine); !play) return play;
  if (Status windows = CheckWindows(engine, keyThisFrame, manualOpenedByItself); !windows)
    return windows;
  // This has to be tested on the values, not on the text: the JSON library writes NaN and infinity
  // as null, which reads back without complaint and would pass the round trip below.
  if (auto where = FindNonFiniteNumber(dump))
    return Failure{"the dump has a number that is not finite at " + *where};
  // What a script reads: the text must parse back as the same JSON.
  const std::string text = dump.dump();
  // With the last argument false, bad text gives a discarded value instead of an exception, so it
  // becomes an ordinary failure with the run's seed attached.
  const Json reread = Json::parse(text, nullptr, false);
  if (reread.is_discarded() || reread.dump() != text)
    return Failure{"the dump does not read back as JSON"};
  return {};
}

namespace {

// One game from start to its last frame, fed by the seed's random input.
class MonkeyRun {
 public:
  // The engine, the host, the journal and the screen list are held by reference and must outlive
  // this object. Either stream may be null, which turns that output off.
  MonkeyRun(Engine& engine, FrameHost& host, EventJournal& journal,
            const std::vector<std::string>& screens, std::uint64_t seed, long frameLimit,
            std::ostream* trace, std::ostream* dumps)
      : engine_(engine),
        host_(host),
        journal_(journal),
        screens_(screens),
        random_(seed),
        frameLimit_(frameLimit),
        trace_(trace),
        dumps_(dumps) {}

  // An action may take many frames, or none when a slider has no usable point, so the end of the
  // run is tested again before each one. With a frame limit of 0 nothing is played and the outcome
  // stays a success.
  void Play() {
    while (Going()) Act();
  }

  long frames() const { return frames_; }
  // A failure names the first check that failed.
  const Status& outcome() const { return outcome_; }
  const std::set<std::string>& visited() const { return visited_; }
  std::uint64_t digest() const { return digest_; }
  int screenLoads() const { return screenLoads_; }
  int finishes() const { return finishes_; }
  bool quit() const { return engine_.quitRequested(); }

 private:
  bool Going() const { return outcome_ && frames_ < frameLimit_ && !engine_.quitRequested(); }

  // One frame and its checks; false when the run is over.
  bool Frame() {
    // Some actions ignore the result of their last Frame. This guard keeps them from stepping past
    // the limit, or from replacing a failed outcome with the next frame's good one.
    if (!Going()) return false;
    // Read before the step, so that the comparison afterwards tells whether the manual opened in
    // this very frame.
    const bool manualSeen = ManualSeen();
    host_.RunFrame();
    ++frames_;
    visited_.insert(engine_.screenName());
    const Json dump = DumpState(engine_, journal_.Take());
    const std::string text = dump.dump();
    // The digest covers the same text that --dumps writes, less the line breaks, so two runs whose
    // digests differ can be compared dump by dump to find the frame where they part.
    digest_ = Digest(digest_, text);
    if (dumps_) *dumps_ << text << '\n';
    // The dump is const, so this lookup cannot add a missing key: DumpState must supply "events".
    // Counting comes before the check, so a frame that fails is still counted.
    Count(dump["events"]);
    outcome_ = CheckFrame(engine_, screens_, dump, keyThisFrame_, !manualSeen && ManualSeen());
    // The key counts for one frame only. If it stayed set, CheckWindows would also judge later
    // frames, where both windows may rightly be open.
    keyThisFrame_.reset();
    return Going();
  }

  // The record's mark that the first-play manual was shown: set in the frame it opens.
  static bool ManualSeen() { return DataManager::data && DataManager::data->isViewManual; }

  // With --trace: what the monkey does, before the frame it does it in.
  void Say(const std::string& what) {
    // frames_ holds the frames already played, so the coming one is frames_ + 1. A failure in it
    // is reported under the same number, which lets the trace be matched with the error.
    if (trace_)
      *trace_ << "frame " << frames_ + 1 << " " << engine_.screenName() << ": " << what << '\n';
  }

  static std::string PointText(Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }

  // Screens loaded (a reload of the same screen included) and finishes reached, to show how
  // far the runs go.
  void Count(const Json& events) {
    for (const Json& event : events) {
      if (event.get<std::string>().starts_with("load ")) ++screenLoads_;
    }
    const PlayManager* play = OnEngine(PlayManager::playManager, engine_);
    const bool finished = play && play->isFinished;
    // isFinished may stay set for many frames, so only the change from false to true counts.
    // Without a play manager the flag falls back to false, and the next play can be counted again.
    if (finished && !wasFinished_) ++finishes_;
    wasFinished_ = finished;
  }

  // Both ends are included, hence the "size - 1" in the callers, and low must not exceed high. The
  // standard fixes the generator's numbers but not how a distribution uses them, so a seed replays
  // surely only with the same standard library.
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  float UniformFloat(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
  }

  Size Window() const { return engine_.display().windowSize(); }

  // Takes window pixels, as the monkey thinks in them, and converts them with the display's
  // present state, so the same pixels may mean another view point after a resize.
  void PointerToPixels(Vec2 pixels) {
    engine_.input().FeedPointerView(engine_.display().PixelsToView(pixels));
  }

  // Somewhere on the window, or now and then a little beyond its edges.
  Vec2 RandomPoint() {
    const Size w = Window();
    // One point in ten may lie up to 40 pixels outside the window.
    const float margin = Uniform(0, 9) == 0 ? 40.0f : 0.0f;
    // Values in braces are evaluated from left to right, so x is always drawn before y. Passed as
    // arguments to a function they could be drawn in either order, and a seed would then replay
    // differently between compilers.
    return {UniformFloat(-margin, static_cast<float>(w.width) + margin),
            UniformFloat(-margin, static_cast<float>(w.height) + margin)};
  }

  // The press and the release go into separate frames, so the game sees the pointer held for a
  // frame. When the run ends at the press, no release is sent.
  void Tap(Vec2 pixels) {
    PointerToPixels(pixels);
    engine_.input().FeedPrimaryDown();
    if (!Frame()) return;
    engine_.input().FeedPrimaryUp();
    Frame();
  }

  // The shown objects with a component of that type, in tree order.
  template <class T>
  std::vector<const GameObject*> Shown() const {
    // A parent is listed before its children, and the roots before the kept objects. The order
    // matters because callers pick by a random index. The pointers are good only until the next
    // frame, which may destroy objects.
    std::vector<const GameObject*> found;
    const auto visit = [&](const auto& self, const GameObject& object) -> void {
      if (object.GetComponent<T>() && IsShown(engine_, object)) found.push_back(&object);
      for (const auto& child : object.children()) self(self, *child);
    };
    for (const auto& root : engine_.roots()) visit(visit, *root);
    for (const auto& root : engine_.kept()) visit(visit, *root);
    return found;
  }

  void ClickAButton() {
    const std::vector<const GameObject*> buttons = Shown<Button>();
    // With no button on show the action becomes a tap anywhere, so the roll is not wasted.
    if (buttons.empty()) return Tap(RandomPoint());
    const GameObject* button =
        buttons[static_cast<std::size_t>(Uniform(0, static_cast<int>(buttons.size()) - 1))];
    Say("click " + FullPath(*button));
    Tap(Centre(WindowPlacementOf(engine_, *button)->pixels));
  }

  // Held down and moved, mostly up and down (the dance's gesture), then let go; now and then
  // the release never comes before the next action's press.
  void Drag() {
    Vec2 at = RandomPoint();
    const int steps = Uniform(1, 45);
    const float reach = UniformFloat(5, 120);
    Say("drag from " + PointText(at) + ", " + std::to_string(steps) + " moves");
    PointerToPixels(at);
    engine_.input().FeedPrimaryDown();
    if (!Frame()) return;
    for (int i = 0; i < steps; ++i) {
      // Sideways moves get a fifth of the reach: at a reach of 100, each move is up to 20 pixels
      // across and 100 up or down. The point is not held inside the window.
      at = at + Vec2{UniformFloat(-reach, reach) * 0.2f, UniformFloat(-reach, reach)};
      PointerToPixels(at);
      if (!Frame()) return;
    }
    if (Uniform(0, 19) != 0) engine_.input().FeedPrimaryUp();
    Frame();
  }

  void SlideASlider() {
    const std::vector<const GameObject*> sliders = Shown<Slider>();
    if (sliders.empty()) return Drag();
    const Slider* slider =
        sliders[static_cast<std::size_t>(Uniform(0, static_cast<int>(sliders.size()) - 1))]
            ->GetComponent<Slider>();
    // Both points are worked out before any frame runs, because a frame may destroy the slider.
    // After the trace line it is not touched again.
    const std::optional<Vec2> from = slider->WindowHandleCentre();
    // Asks for values up to 0.2 beyond either end, so a slider from 0 to 1 is also dragged towards
    // -0.2 or 1.2.
    const std::optional<Vec2> to =
        slider->WindowPointForValue(UniformFloat(slider->minValue - 0.2f, slider->maxValue + 0.2f));
    if (!from || !to) return;
    Say("slide " + FullPath(slider->gameObject()) + " to " + PointText(*to));
    PointerToPixels(*from);
    engine_.input().FeedPrimaryDown();
    if (!Frame()) return;
    const int steps = Uniform(1, 6);
    for (int i = 1; i <= steps; ++i) {
      // Counting from 1 makes the last move arrive at the target: with 4 steps the pointer stands
      // at 1/4, 1/2, 3/4 and then the whole way.
      PointerToPixels(*from + (*to - *from) * (static_cast<float>(i) / static_cast<float>(steps)));
      if (!Frame()) return;
    }
    engine_.input().FeedPrimaryUp();
    Frame();
  }

  void PressAKey() {
    const Key key = kKeys[static_cast<std::size_t>(Uniform(0, kKeys.size() - 1))];
    Say("key " + std::string(KeyName(key)));
    engine_.input().FeedKeyDown(key);
    // Set before the frame that handles the key, since Frame passes it to CheckWindows and then
    // clears it.
    keyThisFrame_ = key;
    Frame();
  }

  void Resize() {
    static constexpr std::array<Size, 5> kSizes = {Size{1920, 1080}, Size{1280, 720},
                                                   Size{960, 540}, Size{1, 1}, Size{720, 1280}};
    // Half of the resizes use the fixed list, which holds extremes that random sizes would seldom
    // hit, such as 1x1 and an upright window. Random sides start at 1, so a size of 0 never
    // occurs.
    const Size size = Uniform(0, 1) == 0
                          ? kSizes[static_cast<std::size_t>(Uniform(0, kSizes.size() - 1))]
                          : Size{Uniform(1, 2560), Uniform(1, 1600)};
    Say("resize " + std::to_string(size.width) + "x" + std::to_string(size.height));
    host_.Resize(size);
    Frame();
  }

  // Mostly a moment; now and then long enough for an auto-play or a finish to run its course.
  void Wait() {
    // One wait in 25 is long: 150 to 900 frames, which is 5 to 30 seconds at 1/30 s a frame.
    const int count = Uniform(0, 24) == 0 ? Uniform(150, 900) : Uniform(1, 40);
    Say("wait " + std::to_string(count) + " frames");
    for (int i = 0; i < count && Frame(); ++i) {
    }
  }

  // A hitch or a fast machine: a few frames of another length, then back to 1/30 s.
  void ChangeFrameLength() {
    static constexpr std::array<float, 5> kSeconds = {1.0f / 120, 1.0f / 60, 0.1f, 0.5f, 2.0f};
    const float seconds = kSeconds[static_cast<std::size_t>(Uniform(0, kSeconds.size() - 1))];
    const int count = Uniform(1, 10);
    Say("frames of " + std::to_string(seconds) + " s, " + std::to_string(count) + " of them");
    host_.SetFrameSeconds(seconds);
    for (int i = 0; i < count && Frame(); ++i) {
    }
    // Reached also when the loop stops early. Without it the odd length would stay for all later
    // actions.
    host_.SetFrameSeconds(kFrameSeconds);
  }

  void Act() {
    // The limits are cumulative, so each action's share is the gap to the limit before it: 25 in
    // 100 wait, 22 click a button, 8 tap, 17 drag, 6 slide, 18 press a key, 2 change the frame
    // length and 2 resize. Changing a limit changes what existing seeds play.
    const int roll = Uniform(0, 99);
    if (roll < 25) return Wait();
    if (roll < 47) return ClickAButton();
    if (roll < 55) {
      const Vec2 point = RandomPoint();
      Say("tap " + PointText(point));
      return Tap(point);
    }
    if (roll < 72) return Drag();
    if (roll < 78) return SlideASlider();
    if (roll < 96) return PressAKey();
    if (roll < 98) return ChangeFrameLength();
    Resize();
  }

  Engine& engine_;
  FrameHost& host_;
  EventJournal& journal_;
  const std::vector<std::string>& screens_;
  std::mt19937_64 random_;
  long frameLimit_;
  std::ostream* trace_;
  std::ostream* dumps_;
  long frames_ = 0;
  std::optional<Key> keyThisFrame_;
  int screenLoads_ = 0;
  int finishes_ = 0;
  bool wasFinished_ = false;
  Status outcome_;
  std::set<std::string> visited_;
  // The 64-bit starting value of FNV-1a; a run of no frames reports it unchanged.
  std::uint64_t digest_ = 0xcbf29ce484222325ULL;
};

// A settings file to start from: none (a first start) or a random record, as a player's
// earlier games may have left.
void PrepareSettings(const std::filesystem::path& dataDir, std::mt19937_64& random) {
  std::error_code ignored;
  // Only the monkey's own folder is emptied, never what else the given directory holds.
  std::filesystem::remove_all(dataDir, ignored);
  std::filesystem::create_directories(dataDir, ignored);
  // About half of the runs start without a file. This return comes before any reset, so the caller
  // must already have cleared the game's state.
  if (random() % 2 == 0) return;
  static constexpr std::array kLanguages = {"None", "J", "E", "C1", "C2", "K"};
  ResetGameState();
  Engine scratch;
  scratch.SetDataDirectory(DataDirectory(dataDir));
  DataManager::Init(scratch);
  SaveData& record = *DataManager::data;
  std::uniform_real_distribution<float> rate(0, 1);
  record.selectLang = kLanguages[random() % kLanguages.size()];
  record.isViewManual = random() % 2 == 0;
  record.bgmVolumeRate = rate(random);
  record.seVolumeRate = rate(random);
  record.voiceVolumeRate = rate(random);
  record.selfGainRate = rate(random);
  record.autoGainRate = rate(random);
  record.bootCount = static_cast<std::int32_t>(random() % 100);
  DataManager::Save(scratch);
  // The record belongs to the scratch engine's session. If it stayed, PlayOneRun would find
  // DataManager::data set and skip Init for the engine that is really played.
  ResetGameState();
}

// Holds copies, not references, because the run and its engine are gone by the time RunMonkey
// reads it.
struct RunResult {
  long frames = 0;
  Status outcome;
  std::set<std::string> visited;
  std::uint64_t digest = 0;
  bool quit = false;
  int screenLoads = 0;
  int finishes = 0;
};

RunResult PlayOneRun(const MonkeyOptions& options, const ScreenLibrary& library,
                     const std::vector<std::string>& screens, std::uint64_t seed,
                     const std::string& start, const std::filesystem::path& content,
                     std::ostream& out, std::ostream& err) {
  // Clears what the previous run left in the statics. PrepareSettings resets only when it writes a
  // file, so it cannot stand in for this.
  ResetGameState();
  std::mt19937_64 random(seed);
  const std::filesystem::path dataDir = options.dataDir / "monkey-run";
  PrepareSettings(dataDir, random);
  // Declared before the journal, the host and the run, so it is destroyed after them; all three
  // are given a reference to it.
  Engine engine;
  engine.SetDataDirectory(DataDirectory(dataDir));
  engine.log().sinks().Add([&err](LogLevel level, std::string_view text) {
    if (level != LogLevel::Debug) err << LogLevelName(level) << ": " << text << '\n';
  });
  EventJournal journal(engine);
  library.RegisterWith(engine);
  engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
  engine.display().ReportDisplaySize({1920, 1080});
  engine.display().ReportWindowSize({1280, 720});
  HeadlessHost host(engine, kFrameSeconds, content);
  // As the application does before its first screen.
  if (!DataManager::data) DataManager::Init(engine);
  engine.StartWithScreen(start);
  // The actions get a generator of their own, seeded with the next number after those the settings
  // used, so one seed decides both.
  MonkeyRun run(engine, host, journal, screens, random(), options.framesPerRun,
                options.trace ? &err : nullptr, options.dumps ? &out : nullptr);
  run.Play();
  // Called however the run ended: by the frame limit, by a failed check or by the game itself. It
  // comes before the engine is torn down.
  engine.RunQuitHandlers();
  return {run.frames(), run.outcome(),     run.visited(), run.digest(),
          run.quit(),   run.screenLoads(), run.finishes()};
}

// The set keeps the names sorted and without repeats, so the list shows which screens were
// reached, not in what order.
std::string JoinNames(const std::set<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
  return joined;
}

}  // namespace

int RunMonkey(const MonkeyOptions& options, std::ostream& out, std::ostream& err) {
  const ComponentRegistry registry = ComponentTypes();
  ScreenLibrary library(registry);
  const std::filesystem::path content = options.contentDir.value_or(DefaultContentDir());
  if (const Status loaded = library.LoadFolder(content / "screens"); !loaded) {
    err << "tempo_monkey: " << loaded.error() << '\n';
    return 2;
  }
  const std::vector<std::string> screens = library.ScreenNames();
  const std::string start = options.startScreen.value_or(kFirstScreen);
  // Tested before any run, so a mistyped name gives status 2 and is not mistaken for a fault found
  // in the game.
  if (std::find(screens.begin(), screens.end(), start) == screens.end()) {
    err << "tempo_monkey: there is no screen named \"" << start << "\"\n";
    return 2;
  }
  out << "monkey: seed " << options.seed << ", " << options.runs << " run(s) of "
      << options.framesPerRun << " frames from " << start << '\n';
  std::optional<std::size_t> baseline;
  std::size_t highest = 0;
  long totalFrames = 0;
  for (int r = 0; r < options.runs; ++r) {
    const std::uint64_t seed = RunSeed(options.seed, r);
    const RunResult result = PlayOneRun(options, library, screens, seed, start, content, out, err);
    totalFrames += result.frames;
    if (!result.outcome) {
      err << "monkey: FAILED run " << r << " (seed " << seed << ", replay with --seed " << seed
          << " --runs 1 --frames " << options.framesPerRun << " --start " << start << ") at frame "
          << result.frames << ": " << result.outcome.error() << '\n';
      return 1;
    }
    // Measured once PlayOneRun has returned and its engine is destroyed, so what counts is what
    // outlives a game.
    const std::size_t heap = LiveHeapBytes();
    // The first run also fills whatever is set up once and kept, so its level is the base and it
    // cannot fail the heap check itself.
    if (!baseline) baseline = heap;
    highest = std::max(highest, heap);
    // std::hex stays in force on the stream until std::dec, without which the heap figures would
    // come out in hexadecimal. std::endl flushes, so each run's line is seen as soon as it ends.
    out << "run " << r << " seed " << seed << ": " << result.frames << " frames"
        << (result.quit ? " (the game quit)" : "") << ", screens " << JoinNames(result.visited)
        << " (" << result.screenLoads << " loads), " << result.finishes << " finish(es)"
        << ", digest " << std::hex << result.digest << std::dec << ", heap " << heap
        << " B, resident " << ResidentBytes() / 1024 << " KiB" << std::endl;
    // Compared with the first run, not the previous one, so a small leak adds up: with the default
    // of 262144 bytes, 4 KiB a run is still accepted after 64 more runs and fails after 65.
    if (heap > *baseline + options.heapGrowthBytes) {
      err << "monkey: FAILED run " << r << " (seed " << seed << "): the heap in use after it is "
          << heap << " B, more than " << options.heapGrowthBytes << " B above the " << *baseline
          << " B after the first run\n";
      return 1;
    }
  }
  // With --runs 0 there is no baseline, so 0 is printed and the result is a success.
  out << "monkey: " << options.runs << " run(s), " << totalFrames
      << " frames, all checks held; heap after the first run " << baseline.value_or(0)
      << " B, highest " << highest << " B\n";
  return 0;
}

Result<MonkeyOptions> ParseMonkeyOptions(const std::vector<std::string>& args) {
  MonkeyOptions options;
  // The process id keeps two monkeys started at once from emptying each other's folder.
  options.dataDir =
      std::filesystem::temp_directory_path() / ("tempo-monkey-" + std::to_string(::getpid()));
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--trace" || name == "--dumps") {
      (name == "--trace" ? options.trace : options.dumps) = true;
      continue;
    }
    // Every option but the two flags takes a value, so an unknown name at the end of the line is
    // also reported as needing one.
    if (i + 1 >= args.size()) return Failure{name + " needs a value"};
    const std::string& value = args[++i];
    // Parsed for every option but used only by the numeric ones; for a screen name or a path an
    // empty result does not matter.
    const std::optional<long> number = ParseInt(value);
    if (name == "--start") {
      options.startScreen = value;
    } else if (name == "--content") {
      options.contentDir = value;
    } else if (name == "--data-dir") {
      options.dataDir = value;
    } else if (!number || *number < 0) {
      // An unknown option whose value is no number ends up here too, so the name picks the
      // message: "--runs x" gets the one about numbers, "--foo x" the one about the option. "--foo
      // 3" goes on to the last branch.
      return Failure{name == "--seed" || name == "--runs" || name == "--frames" ||
                             name == "--heap-growth-kib"
                         ? name + " takes a number of 0 or more, not " + value
                         : "unknown option " + name};
    } else if (name == "--seed") {
      options.seed = static_cast<std::uint64_t>(*number);
    } else if (name == "--runs") {
      // Capped while still a long, so that the cast to int cannot overflow: 3000000000 becomes
      // 1000000.
      options.runs = static_cast<int>(std::min<long>(*number, 1'000'000));
    } else if (name == "--frames") {
      options.framesPerRun = *number;
    } else if (name == "--heap-growth-kib") {
      options.heapGrowthBytes = static_cast<std::size_t>(*number) * 1024;
    } else {
      return Failure{"unknown option " + name};
    }
  }
  return options;
}

}  // namespace tempo
