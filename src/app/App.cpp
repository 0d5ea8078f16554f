#include "app/App.hpp"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/ContentDir.hpp"
#include "app/EventJournal.hpp"
#include "app/InputRecorder.hpp"
#include "app/Options.hpp"
#include "app/ProcessStart.hpp"
#include "app/RecordingText.hpp"
#include "app/Script.hpp"
#include "app/ScriptRunner.hpp"
#include "app/SignalQuitHost.hpp"
#include "app/WindowFile.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "backends/headless/HeadlessHost.hpp"
#include "backends/sdl/SdlAudioDevice.hpp"
#include "backends/sdl/SdlDataDirectory.hpp"
#include "backends/sdl/SdlWindow.hpp"
#include "game/GameComponents.hpp"
#include "game/ProcessState.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/Engine.hpp"
#include "platform/screens/ScreenLibrary.hpp"

namespace tempo {

// The boot screen: it reads the settings and asks for the language on the first run.
const char* const kFirstScreen = "Boot";

namespace {

constexpr int kExitGameFailed = 1;
constexpr int kExitUsage = 2;

// Reads at most kMaxScriptBytes: a script from a device that never ends (/dev/zero) is refused
// before it fills the memory.
Result<std::string> ReadAtMost(std::istream& in) {
  std::string text;
  std::vector<char> chunk(64 * 1024);
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes)
      return Failure{"is larger than " + std::to_string(kMaxScriptBytes >> 20) +
                     " MiB, the most a script may be"};
  }
  if (in.bad()) return Failure{"cannot be read to its end"};
  return text;
}

Result<std::string> ReadScript(const std::string& file, std::istream& in) {
  if (file == "-") return ReadAtMost(in);
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return Failure{"is a directory, not a script"};
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return Failure{"cannot be read"};
  return ReadAtMost(stream);
}

// "A, B, C": the screens a run can start with.
std::string ScreenList(const ScreenLibrary& screens) {
  std::string list;
  for (const std::string& name : screens.ScreenNames()) list += (list.empty() ? "" : ", ") + name;
  return list;
}

// The data directory, made if missing. Where there can be none (no home, a file in its place, a
// parent that cannot be written) the game still plays, its settings in memory: the settings
// store says so once, and nothing goes anywhere else.
DataDirectory PrepareDataDir(const Options& options) {
  std::filesystem::path dir;
  if (options.dataDir) {
    dir = *options.dataDir;
  } else {
    Result<std::filesystem::path> perUser = SdlPerUserDataDirectory();
    if (!perUser) return DataDirectory::Unavailable({}, perUser.error());
    dir = std::move(*perUser);
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!ec && !std::filesystem::is_directory(dir, ec))
    ec = std::make_error_code(std::errc::not_a_directory);
  if (ec) return DataDirectory::Unavailable(dir, "cannot make the directory: " + ec.message());
  return DataDirectory(dir);
}

// A run with no script: a player's in the window; in a headless run no input and frames as
// fast as they go, until the game quits (a signal asks it to).
void RunUnscripted(Engine& engine, FrameHost& host) {
  while (!engine.quitRequested()) host.RunFrame();
}

// The length of a headless frame; a window's frames last the real time they take.
float HeadlessFrameSeconds(const Options& options) {
  return options.frameSeconds.value_or(kFrameSeconds);
}

// A developer's switch, not a player's option: a script run in the window works a virtual
// game controller, whose input comes back through SDL as a real pad's would.
bool WantsVirtualPad() {
  const char* value = std::getenv("TEMPO_VIRTUAL_PAD");
  return value && *value && std::string_view(value) != "0";
}

std::unique_ptr<FrameHost> OpenHost(const Options& options, Engine& engine,
                                    const std::filesystem::path& content, std::ostream& err,
                                    FrameObserver* observer, PadFeed*& virtualPad) {
  if (options.headless) {
    engine.SetAudio(std::make_unique<HeadlessAudioDevice>());
    engine.display().ReportDisplaySize(options.display);
    engine.display().ReportWindowSize(options.window);
    return std::make_unique<HeadlessHost>(engine, HeadlessFrameSeconds(options), content);
  }
  if (Result<std::unique_ptr<SdlAudioDevice>> audio =
          SdlAudioDevice::Open(engine.log(), content / "sounds")) {
    engine.SetAudio(std::move(*audio));
  } else {
    engine.log().Warning(audio.error() + "; the game plays silent");
  }
  Result<std::unique_ptr<SdlWindow>> opened = SdlWindow::Open(engine, options.window, content);
  if (!opened) {
    err << "tempo: " << opened.error() << '\n';
    return nullptr;
  }
  std::unique_ptr<SdlWindow> window = std::move(*opened);
  engine.log().Debug("window: drawn by SDL's " + window->RendererName() + " renderer (" +
                     window->RendererChoice() + ")");
  window->SetLaunchTime(ProcessStart());
  window->SetFrameObserver(observer);
  if (WantsVirtualPad()) virtualPad = &window->VirtualPad();
  return window;
}

std::filesystem::path ContentOf(const Options& options) {
  return options.contentDir ? std::filesystem::path(*options.contentDir) : DefaultContentDir();
}

// The usage, and the screens of the content folder for --start.
void PrintHelp(const Options& options, std::ostream& out) {
  out << UsageText();
  const ComponentRegistry registry = ComponentTypes();
  ScreenLibrary screens(registry);
  const std::filesystem::path content = ContentOf(options);
  if (const Status loaded = screens.LoadFolder(content / "screens"); !loaded) {
    out << "\nThe content folder " << content << " does not load: " << loaded.error() << '\n';
    return;
  }
  out << "\nScreens for --start (" << kFirstScreen
      << " when none is given): " << ScreenList(screens) << '\n';
}

Status OpenRecording(const std::string& file, std::ofstream& stream) {
  const std::string refused = "cannot write the recording " + file;
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) return Failure{refused + ": it is a directory"};
  errno = 0;
  stream.open(file, std::ios::binary | std::ios::trunc);
  if (stream) return {};
  if (errno != 0) return Failure{refused + ": " + std::generic_category().message(errno)};
  return Failure{refused};
}

int RunGame(const Options& options, const std::vector<ScriptCommand>* script, std::ostream& out,
            std::ostream& err, const ScreenRegistration& extraScreens) {
  DataDirectory dataDir = PrepareDataDir(options);
  ResetGameState();
  const ComponentRegistry registry = ComponentTypes();
  ScreenLibrary screens(registry);
  const std::filesystem::path content = ContentOf(options);
  if (const Status loaded = screens.LoadFolder(content / "screens"); !loaded) {
    err << "tempo: " << loaded.error() << '\n';
    return kExitGameFailed;
  }
  Engine engine;
  engine.SetDataDirectory(std::move(dataDir));
  engine.log().sinks().Add([&err](LogLevel level, std::string_view text) {
    err << LogLevelName(level) << ": " << text << '\n';
  });
  EventJournal journal(engine);
  screens.RegisterWith(engine);
  if (extraScreens) extraScreens(engine);
  const std::string start = options.startScreen.value_or(kFirstScreen);
  if (!engine.HasScreen(start)) {
    err << "tempo: there is no screen named \"" << start << "\"; the screens are "
        << ScreenList(screens) << '\n';
    // A wrong --start is the user's mistake; a content folder without the first screen is the
    // content's.
    return options.startScreen ? kExitUsage : kExitGameFailed;
  }
  // Before the window, which tells it of every frame.
  std::ofstream recording;
  std::optional<InputRecorder> recorder;
  if (options.record) {
    if (const Status opened = OpenRecording(*options.record, recording); !opened) {
      err << "tempo: " << opened.error() << '\n';
      return kExitUsage;
    }
    // A recording with a gap would replay as another run: the run ends with the frame whose
    // write failed.
    recorder.emplace(recording, start, options.window, [&](long frames, std::error_code reason) {
      err << "tempo: cannot write the recording " << *options.record << " after " << frames
          << " frames: " << reason.message() << "; the run ends here\n";
      engine.RequestQuit();
    });
  }
  PadFeed* virtualPad = nullptr;
  const std::unique_ptr<FrameHost> opened =
      OpenHost(options, engine, content, err, recorder ? &*recorder : nullptr, virtualPad);
  if (!opened) return kExitGameFailed;
  // What the boot screen does for every screen after it, done here too, so that any screen a
  // run starts with finds the settings read.
  if (!DataManager::data) DataManager::Init(engine);
  // Where the player left the window, before the first screen sizes it.
  auto* window = dynamic_cast<SdlWindow*>(opened.get());
  if (window) WindowFile::Restore(engine, *window);
  // From here on a signal ends the run as a quit does, the quit handlers included.
  SignalQuitHost host(engine, *opened);
  engine.StartWithScreen(start);
  int status = 0;
  if (script) {
    ScriptRunner runner(engine, host, journal, out, err);
    runner.SetPadFeed(virtualPad);
    status = runner.Run(*script);
  } else {
    RunUnscripted(engine, host);
  }
  engine.RunQuitHandlers();
  if (window) WindowFile::Save(engine, *window);
  if (recorder) {
    recorder->Finish();
    if (recorder->failed()) return kExitGameFailed;
  }
  return status;
}

}  // namespace

ComponentRegistry ComponentTypes() {
  ComponentRegistry registry;
  RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  return registry;
}

int RunTempo(const std::vector<std::string_view>& args, std::istream& in, std::ostream& out,
             std::ostream& err, const ScreenRegistration& extraScreens) {
  const Result<Options> parsed = ParseOptions(args);
  if (!parsed) {
    err << "tempo: " << parsed.error() << '\n' << UsageText();
    return kExitUsage;
  }
  const Options& options = *parsed;
  if (options.help) {
    PrintHelp(options, out);
    return 0;
  }
  if (options.version) {
    out << "tempo " << TEMPO_VERSION << '\n';
    return 0;
  }
  std::vector<ScriptCommand> commands;
  if (options.script) {
    const Result<std::string> text = ReadScript(*options.script, in);
    if (!text) {
      err << "script: " << *options.script << ' ' << text.error() << '\n';
      return kExitUsage;
    }
    const ReplayedText replayed = WholeLinesOfRecording(*text);
    for (const std::string& warning : replayed.warnings) err << "warn: " << warning << '\n';
    ParsedScript script = ParseScript(
        replayed.text,
        options.headless ? std::optional<float>(HeadlessFrameSeconds(options)) : std::nullopt);
    if (script.error) {
      err << "script:" << script.error->line << ": " << script.error->message << '\n';
      return kExitUsage;
    }
    commands = std::move(script.commands);
  }
  return RunGame(options, options.script ? &commands : nullptr, out, err, extraScreens);
}

}  // namespace tempo
