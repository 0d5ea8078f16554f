#pragma once

// What each fuzz target does with one input: the bytes go in through the same entry point the
// game reads them with, then the promises that entry point makes about its result are checked.
// Each returns the broken promise, or nothing. The fuzz targets abort on a broken promise, and
// the regression test feeds the kept inputs of fuzz/regressions/ through the same functions.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.hpp"
#include "app/Script.hpp"
#include "game/GameComponents.hpp"
#include "game/ProcessState.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/persistence/Encryption.hpp"
#include "platform/AudioClip.hpp"
#include "platform/Engine.hpp"
#include "platform/Files.hpp"
#include "platform/rig/RigLoader.hpp"
#include "platform/screens/ScreenLibrary.hpp"

namespace tempo_fuzz {

namespace fs = std::filesystem;

using Problem = std::optional<std::string>;

// A folder of this process's own for the files the readers take, removed when the process ends.
class Scratch {
 public:
  static const fs::path& Folder() {
    static const Scratch scratch;
    return scratch.folder_;
  }

 private:
  Scratch() : folder_(fs::temp_directory_path() / ("tempo-fuzz-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  fs::path folder_;
};

inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

inline bool WriteInput(const fs::path& file, std::string_view bytes) {
  return tempo::WriteFile(file, bytes).ok();
}

// ---------------------------------------------------------------------------------------------
// The settings file "Data": whatever its bytes, the store ends with a record, and the record it
// then saves reads back as the same record.

inline Problem Settings(std::string_view bytes) {
  const fs::path folder = Scratch::Folder() / "settings";
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (!WriteInput(folder / "Data", bytes)) return "cannot write the input";
  tempo::Engine engine;
  engine.SetDataDirectory(tempo::DataDirectory(folder));
  ResetGameState();
  DataManager::Init(engine);
  if (!DataManager::data) return std::string("no record after reading the file");
  const SaveData first = *DataManager::data;
  DataManager::Save(engine);
  DataManager::Load(engine);
  const std::optional<SaveData> second = DataManager::data;
  ResetGameState();
  if (!second) return std::string("no record after reading the saved file");
  if (!(*second == first)) return std::string("the saved record reads back differently");
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// One screen file in a content folder whose rigs, sounds and pictures are the built content's:
// it loads, or is refused with a message that names the file. A screen it accepts starts and
// runs, since the loader's promise is to refuse a broken file before the game starts.

// The content folder around the screen file: everything but the screens links to the built one.
inline const fs::path& ScreenContent(const fs::path& builtContent) {
  static const fs::path folder = [&] {
    const fs::path made = Scratch::Folder() / "content";
    fs::create_directories(made / "screens");
    for (const auto& entry : fs::directory_iterator(builtContent)) {
      if (entry.path().filename() != "screens")
        fs::create_symlink(entry.path(), made / entry.path().filename());
    }
    return made;
  }();
  return folder;
}

struct ScreenOutcome {
  tempo::Status error;  // what LoadFile said
  tempo::Status names;  // then what CheckScreenNames said
  std::size_t screens = 0;
  bool started = true;  // every screen accepted started and ran its first frames
};

// What the game does with a screen the loader accepted: start it and run it.
inline bool RunEveryScreen(const tempo::ScreenLibrary& library) {
  for (const std::string& name : library.ScreenNames()) {
    tempo::Engine engine;
    library.RegisterWith(engine);
    if (!engine.StartWithScreen(name)) return false;
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame(tempo::kFrameSeconds);
  }
  return true;
}

// The text as the file screens/Fuzz.json of such a folder, read by a library of its own.
inline ScreenOutcome LoadScreen(std::string_view bytes, const fs::path& builtContent) {
  const fs::path file = ScreenContent(builtContent) / "screens" / "Fuzz.json";
  ScreenOutcome outcome;
  if (!WriteInput(file, bytes)) {
    outcome.error = tempo::Failure{"cannot write the input"};
    return outcome;
  }
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  {
    tempo::ScreenLibrary library(registry);
    outcome.error = library.LoadFile(file);
    outcome.names = library.CheckScreenNames();
    outcome.screens = library.ScreenNames().size();
    if (outcome.error && outcome.names) outcome.started = RunEveryScreen(library);
  }
  ResetGameState();
  return outcome;
}

inline Problem Screen(std::string_view bytes, const fs::path& builtContent) {
  const ScreenOutcome outcome = LoadScreen(bytes, builtContent);
  if (outcome.error && outcome.screens == 0) return "a screen file loaded as no screen";
  if (!outcome.started) return std::string("an accepted screen did not start");
  for (const tempo::Status& status : {outcome.error, outcome.names}) {
    if (!status && !StartsWith(status.error(), "screens/Fuzz.json"))
      return "the refusal does not name the file: " + status.error();
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// A rig file: refused with a message that starts with its source, or a rig whose every index
// points where Rig.hpp says it does.

inline Problem RigShape(const tempo::Rig& rig) {
  if (rig.bones.empty()) return "a rig without bones";
  const int boneCount = static_cast<int>(rig.bones.size());
  for (int i = 0; i < boneCount; ++i) {
    const int parent = rig.bones[i].parent;
    if (parent < -1 || parent >= i) return "bone " + std::to_string(i) + " before its parent";
  }
  for (std::size_t i = 0; i < rig.parts.size(); ++i) {
    if (rig.parts[i].bone < 0 || rig.parts[i].bone >= boneCount) return "a part on no bone";
    if (i > 0 && rig.parts[i - 1].order > rig.parts[i].order) return "parts out of order";
  }
  for (const tempo::RigAnimation& animation : rig.animations) {
    if (!(animation.duration > 0) || !std::isfinite(animation.duration))
      return "animation " + animation.name + " has no duration";
    for (const tempo::BoneTimeline& timeline : animation.timelines) {
      if (timeline.bone < 0 || timeline.bone >= boneCount) return "a timeline of no bone";
    }
  }
  return std::nullopt;
}

// Every animation of the rig, and its rest pose, posed before, inside and after its keys, as a
// view of it does each frame.
inline Problem PoseEveryAnimation(const tempo::Rig& rig) {
  std::vector<tempo::BoneLocal> locals;
  std::vector<tempo::BoneTransform> world;
  std::vector<const tempo::RigAnimation*> animations{nullptr};
  for (const tempo::RigAnimation& animation : rig.animations) animations.push_back(&animation);
  for (const tempo::RigAnimation* animation : animations) {
    const float duration = animation ? animation->duration : 1;
    for (const float time : {-1.0f, 0.0f, duration / 3, duration, duration * 2}) {
      tempo::SampleLocals(rig, animation, time, locals);
      tempo::ComposeWorld(rig, locals, world);
      if (locals.size() != rig.bones.size() || world.size() != rig.bones.size())
        return std::string("a pose without every bone");
    }
  }
  return std::nullopt;
}

inline Problem Rig(std::string_view bytes) {
  const auto loaded = tempo::LoadRig(bytes, "fuzz.json");
  if (!loaded) {
    if (!StartsWith(loaded.error(), "fuzz.json: "))
      return "refusal without its source: " + loaded.error();
    return std::nullopt;
  }
  if (!*loaded) return std::string("a rig given as null");
  if (Problem problem = RigShape(**loaded)) return problem;
  return PoseEveryAnimation(**loaded);
}

// ---------------------------------------------------------------------------------------------
// A WAV file, header only and with its samples: a failure naming the file, or a clip whose
// format is one the game plays and whose samples are the whole file.

inline Problem ClipShape(const tempo::AudioClip& clip) {
  if (clip.name != "fuzz") return "the clip is named " + clip.name;
  if (clip.channels <= 0) return std::string("a clip without channels");
  if (clip.sampleRate <= 0) return "the sample rate " + std::to_string(clip.sampleRate);
  const int bits = clip.bitsPerSample;
  if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return std::string("odd bit depth");
  if (!std::isfinite(clip.length) || clip.length < 0) return std::string("a length out of range");
  return std::nullopt;
}

inline Problem Wav(std::string_view bytes) {
  const fs::path file = Scratch::Folder() / "fuzz.wav";
  if (!WriteInput(file, bytes)) return "cannot write the input";
  const std::string prefix = "sound file " + file.string() + ": ";
  const tempo::Result<tempo::AudioClip> header = tempo::LoadAudioClip(file);
  const tempo::Result<tempo::AudioClip> whole = tempo::LoadAudioClipSamples(file);
  if (header.ok() != whole.ok()) return std::string("the two readers disagree");
  if (!header) {
    if (!StartsWith(header.error(), prefix)) return "failure without the file: " + header.error();
    return std::nullopt;
  }
  if (Problem problem = ClipShape(*header)) return problem;
  if (whole->length != header->length || whole->channels != header->channels)
    return std::string("the samples reader reads another format");
  // A long clip is streamed from its file and keeps no bytes; any other keeps the whole file.
  const bool streamed = header->length > tempo::kStreamedClipSeconds;
  if (whole->streamed != streamed) return std::string("streamed by another length");
  if (streamed) {
    if (whole->wav) return std::string("a streamed clip holds its samples");
    return std::nullopt;
  }
  if (!whole->wav || whole->wav->size() != bytes.size())
    return std::string("the samples are not the whole file");
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// A scenario script: commands, or an error on a line of the text and no commands.

// The ranges the parser promises the runner, which relies on them.
inline Problem ArgumentsInRange(const tempo::ScriptCommand& command) {
  using Kind = tempo::ScriptCommand::Kind;
  if (!std::isfinite(command.x) || !std::isfinite(command.y)) return "a number that is not finite";
  switch (command.kind) {
    case Kind::Frames:
    case Kind::Move:
      if (command.count < 0) return "a negative count";
      break;
    case Kind::Wait:
      if (command.x < 0) return "a negative wait";
      break;
    case Kind::Dt:
      if (!(command.x > 0) || command.x > tempo::kMaxFrameSeconds)
        return "a frame time out of range";
      break;
    case Kind::Resize:
      if (!tempo::IsWindowSide(command.count) || !tempo::IsWindowSide(command.count2))
        return "a window side out of range";
      break;
    case Kind::Click:
    case Kind::Slide:
    case Kind::Type:
      if (command.path.empty()) return "no path";
      break;
    case Kind::Screenshot:
      if (command.file.empty()) return "no file";
      break;
    default:
      break;
  }
  return std::nullopt;
}

inline Problem Script(std::string_view bytes) {
  const tempo::ParsedScript parsed = tempo::ParseScript(bytes);
  if (parsed.error) {
    if (!parsed.commands.empty()) return std::string("commands beside an error");
    if (parsed.error->line < 1) return std::string("an error on no line");
    if (parsed.error->message.empty()) return std::string("an error without a message");
    return std::nullopt;
  }
  int previous = 0;
  for (const tempo::ScriptCommand& command : parsed.commands) {
    if (command.line <= previous) return std::string("commands out of line order");
    previous = command.line;
    if (Problem problem = ArgumentsInRange(command))
      return "line " + std::to_string(command.line) + ": " + *problem;
  }
  return std::nullopt;
}

}  // namespace tempo_fuzz
