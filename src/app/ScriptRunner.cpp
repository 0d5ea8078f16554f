#include "app/ScriptRunner.hpp"

#include <algorithm>
#include <cmath>
#include "app/ObjectPath.hpp"
#include "app/StateDump.hpp"

#include "platform/ui/EventSystem.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/Slider.hpp"

namespace tempo {

namespace {
// A slide's drag: the frames over which the pointer goes from the handle to the value.
constexpr int kSlideDragFrames = 3;

std::string QuotedPath(const GameObject& object) {
  return "\"" + FullPath(object) + "\"";
}
// Where a slide to `value` leaves the slider when it works, to the 1/10000 of the range that a
// value chosen with the pointer is kept to.
bool SlideLandsWithoutMoving(const Slider& slider, float value) {
  const float low = std::min(slider.minValue, slider.maxValue);
  const float high = std::max(slider.minValue, slider.maxValue);
  float target = std::clamp(value, low, high);
  if (slider.wholeNumbers) target = std::round(target);
  return std::fabs(target - slider.value()) <= 1e-4f * (high - low);
}
}  // namespace

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  status_ = 0;
  for (const ScriptCommand& command : commands) {
    if (!Execute(command)) break;
  }
  return status_;
}

bool ScriptRunner::Fail(const ScriptCommand& command, const std::string& message) {
  err_ << "script:" << command.line << ": " << message << '\n' << std::flush;
  status_ = kScriptError;
  return false;
}

// A `move` after the stick moved the pointer goes on from where the stick left it.
bool ScriptRunner::RunFrame() {
  host_.RunFrame();
  if (engine_.input().PointerMovedByPad()) pointer_ = engine_.input().PointerView();
  return !engine_.quitRequested();
}

bool ScriptRunner::RunFrames(long count) {
  for (long i = 0; i < count; ++i) {
    if (!RunFrame()) return false;
  }
  return true;
}

void ScriptRunner::PointerTo(Vec2 view) {
  pointer_ = view;
  engine_.input().FeedPointerView(view);
}

void ScriptRunner::PointerToPixels(Vec2 pixels) {
  PointerTo(engine_.display().PixelsToView(pixels));
}

// Down in the next frame, up in the frame after, where the pointer is.
bool ScriptRunner::Tap() {
  engine_.input().FeedPrimaryDown();
  if (!RunFrame()) return false;
  engine_.input().FeedPrimaryUp();
  return RunFrame();
}

GameObject* ScriptRunner::ShownObject(const ScriptCommand& command) {
  const PathLookup found = FindObjectAtPath(engine_, command.path);
  if (!found.object) {
    Fail(command, found.error);
    return nullptr;
  }
  if (!IsShown(engine_, *found.object)) {
    Fail(command, QuotedPath(*found.object) + " is not shown");
    return nullptr;
  }
  return found.object;
}

bool ScriptRunner::Click(const ScriptCommand& command) {
  GameObject* object = ShownObject(command);
  if (!object) return false;
  PointerToPixels(Centre(WindowPlacementOf(engine_, *object)->pixels));
  return Tap();
}

bool ScriptRunner::Slide(const ScriptCommand& command) {
  GameObject* object = ShownObject(command);
  if (!object) return false;
  const Slider* slider = object->GetComponent<Slider>();
  if (!slider) return Fail(command, QuotedPath(*object) + " has no Slider");
  const std::optional<Vec2> handle = slider->WindowHandleCentre();
  const std::optional<Vec2> target = slider->WindowPointForValue(command.x);
  // The handle and the track are laid out on their own; either may lie outside every canvas.
  if (!handle || !target)
    return Fail(command, "the handle or the track of " + QuotedPath(*object) +
                             " is not under a canvas, so it has no place on the window");
  const Vec2 from = *handle;
  const Vec2 to = *target;
  if (const Status reaches = PressReaches(*object, *slider, from); !reaches)
    return Fail(command, reaches.error());
  const bool stays = SlideLandsWithoutMoving(*slider, command.x);
  const float before = slider->value();
  PointerToPixels(from);
  engine_.input().FeedPrimaryDown();
  if (!RunFrame()) return false;
  for (int i = 1; i <= kSlideDragFrames; ++i) {
    PointerToPixels(from + (to - from) * (static_cast<float>(i) / kSlideDragFrames));
    if (!RunFrame()) return false;
  }
  engine_.input().FeedPrimaryUp();
  if (!RunFrame()) return false;
  // Whatever took the press away during the drag, the value did not follow the pointer.
  if (!stays && slider->value() == before)
    return Fail(command, "the slide had no effect: " + QuotedPath(*object) + " stayed at " +
                             std::to_string(before));
  return true;
}

// A control that a press does not reach (under the fade of a screen that is coming in, say, or
// not interactable) would ignore the slide that is then reported done.
Status ScriptRunner::PressReaches(const GameObject& object, const Slider& slider,
                                  Vec2 pixels) const {
  if (!slider.TakesPointer()) return Failure{QuotedPath(object) + " does not take the pointer"};
  GameObject* hit = EventSystem::Raycast(engine_, pixels);
  if (hit && OwningControl(*hit) == &slider) return {};
  return Failure{QuotedPath(object) +
                 " cannot take the pointer yet: a press on its handle reaches " +
                 (hit ? QuotedPath(*hit) : std::string("nothing"))};
}

// Frames of real time have no set length, so the bound on the frames is kept here as well.
bool ScriptRunner::Wait(const ScriptCommand& command) {
  double waited = 0;
  for (long frames = 0; waited + kFrameTimeSlack < command.x; ++frames) {
    if (frames == kMaxWaitFrames)
      return Fail(command,
                  "the wait ran " + std::to_string(kMaxWaitFrames) +
                      " frames, the most it may, and its time has not passed; wait wants " +
                      WaitRule());
    if (!RunFrame()) return false;
    waited += engine_.time().deltaTime;
  }
  return true;
}

// The click selects the whole text, so the typed text takes its place; typing nothing is a
// Backspace, which clears it.
bool ScriptRunner::Type(const ScriptCommand& command) {
  GameObject* object = ShownObject(command);
  if (!object) return false;
  if (!object->GetComponent<InputField>())
    return Fail(command, QuotedPath(*object) + " has no InputField");
  PointerToPixels(Centre(WindowPlacementOf(engine_, *object)->pixels));
  if (!Tap()) return false;
  if (command.text.empty()) {
    engine_.input().FeedKeyDown(Key::Backspace);
  } else {
    engine_.input().FeedText(command.text);
  }
  return RunFrame();
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  Input& input = engine_.input();
  switch (c.kind) {
    case Kind::Frames:
      return RunFrames(c.count);
    case Kind::Wait:
      return Wait(c);
    case Kind::Dt:
      host_.SetFrameSeconds(c.x);
      return true;
    case Kind::Pointer:
      PointerTo({c.x, c.y});
      return true;
    case Kind::Pixels:
      // Fed as they are: through view coordinates they might come back a rounding off.
      input.FeedPointerPixels({c.x, c.y});
      pointer_ = engine_.display().PixelsToView({c.x, c.y});
      return true;
    case Kind::Move:
      for (long i = 0; i < c.count; ++i) {
        PointerTo(pointer_ + Vec2{c.x, c.y});
        if (!RunFrame()) return false;
      }
      return true;
    case Kind::Down:
      input.FeedPrimaryDown();
      return true;
    case Kind::Up:
      input.FeedPrimaryUp();
      return true;
    case Kind::Tap:
      PointerTo({c.x, c.y});
      return Tap();
    case Kind::Click:
      return Click(c);
    case Kind::Slide:
      return Slide(c);
    case Kind::Type:
      return Type(c);
    case Kind::Text:
      input.FeedText(c.text);
      return true;
    case Kind::Key:
      input.FeedKeyDown(c.key);
      return true;
    case Kind::Resize:
      host_.Resize({static_cast<int>(c.count), static_cast<int>(c.count2)});
      return true;
    case Kind::Fullscreen:
      host_.SetFullscreen(c.count != 0);
      return true;
    case Kind::Dump:
      out_ << DumpState(engine_, journal_.Take()).dump() << '\n' << std::flush;
      return true;
    case Kind::Tree:
      out_ << DumpTree(engine_).dump() << '\n' << std::flush;
      return true;
    case Kind::Screenshot:
      return Screenshot(c);
    case Kind::Quit:
      engine_.RequestQuit();
      return false;
    case Kind::Pad:
      return Pad(c);
  }
  return true;
}

bool ScriptRunner::Pad(const ScriptCommand& c) {
  using Action = ScriptCommand::PadAction;
  switch (c.padAction) {
    case Action::Connect:
    case Action::Disconnect:
      padConnected_ = c.padAction == Action::Connect;
      padFeed_->Connect(padConnected_);
      return true;
    case Action::Press:
    case Action::Release:
      if (!padConnected_) break;
      padFeed_->Button(c.padButton, c.padAction == Action::Press);
      return true;
    case Action::Stick:
      if (!padConnected_) break;
      padFeed_->Stick({c.x, c.y});
      return true;
  }
  return Fail(c, "no pad is connected: \"pad connect\" first");
}

bool ScriptRunner::Screenshot(const ScriptCommand& c) {
  if (const Status written = WriteScreenshot(c.file); !written)
    return Fail(c, "cannot write the screenshot " + c.file + ": " + written.error());
  return true;
}

Status ScriptRunner::WriteScreenshot(const std::filesystem::path& file) {
  if (file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec)
      return Failure{"cannot make the folder " + file.parent_path().string() + ": " + ec.message()};
  }
  return host_.SaveScreenshot(file);
}

}  // namespace tempo
