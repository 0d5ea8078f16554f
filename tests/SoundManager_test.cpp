// The sound manager: its channels and their restart rules, the effect pool, the volumes and
// fades, its single instance across screens, its warnings, the sound list of the content and
// what the state dump shows of it.

#include "game/sound/SoundManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "TempDir.hpp"
#include "app/App.hpp"
#include "app/EventJournal.hpp"
#include "app/StateDump.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "game/GameComponents.hpp"
#include "game/persistence/DataManager.hpp"
#include "platform/screens/ScreenLibrary.hpp"

namespace {

namespace fs = std::filesystem;
using coretest::kFrame;

// Indexes in the order the manager makes its sources. The first four channels have one source
// each; kSE0 is the first of the effect pool, which runs on to kSE0 + kPoolSize - 1, index 8.
constexpr std::size_t kBGM = 0, kBGVoice = 1, kVoice = 2, kBGSE = 3, kSE0 = 4;

// Name and length are enough for the headless device, which tells the time of a play without any
// samples, so no sound file is needed.
std::shared_ptr<const tempo::AudioClip> Clip(float length, std::string name) {
  auto clip = std::make_shared<tempo::AudioClip>();
  clip->name = std::move(name);
  clip->length = length;
  return clip;
}

SoundData Entry(SoundClip name, SoundStyle type, float length) {
  return SoundData{name, type, Clip(length, std::string(SoundClipName(name)))};
}

// A list with a few sounds of every kind; the lengths are what the tests time against.
std::vector<SoundData> SmallList() {
  // The music outlasts the waits of the tests, and a voice of 3 s is still playing after one
  // second. System ends within half a second while finish_a goes on, which is how a test frees one
  // chosen source of the pool.
  return {Entry(SoundClip::SoSweet, SoundStyle::BGM, 10),
          Entry(SoundClip::TwinsSwing, SoundStyle::BGM, 8),
          Entry(SoundClip::Vm001_049, SoundStyle::VOICE, 3),
          Entry(SoundClip::Vm001_050, SoundStyle::VOICE, 3),
          Entry(SoundClip::Vm001_002, SoundStyle::BGVOICE, 2),
          Entry(SoundClip::position_a, SoundStyle::BGSE, 2),
          Entry(SoundClip::effect_in, SoundStyle::SE, 0.7f),
          Entry(SoundClip::System, SoundStyle::SE, 0.2f),
          Entry(SoundClip::finish_a, SoundStyle::SE, 2)};
}

// An engine on the headless audio device, in the game state of a new process.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    device = &coretest::UseHeadlessAudio(engine);
    engine.log().sinks().Add(life, [this](tempo::LogLevel level, std::string_view text) {
      // Level and text are joined as "warn: ..." so that a test can compare the whole list of
      // messages, their order and number included.
      lines.push_back(std::string(tempo::LogLevelName(level)) + ": " + std::string(text));
    });
  }

  // The manager is created (woken) once its list is in place, as a screen would create it.
  SoundManager& AddManager(std::vector<SoundData> list = SmallList()) {
    tempo::GameObject& object = engine.CreateObject("SoundManager");
    // While the object is inactive the new component does not wake. The sound list is read on
    // waking, so it has to be filled before SetActive(true).
    object.SetActive(false);
    auto& manager = object.AddComponent<SoundManager>();
    manager.soundDataList.soundDataList = std::move(list);
    object.SetActive(true);
    return manager;
  }

  static tempo::AudioSource& Source(const SoundManager& manager, std::size_t channel) {
    // Component 0 is the manager itself, so channel n is component 1 + n. The cast relies on that
    // order, which the first test proves with a dynamic_cast; at() throws for a manager that made
    // no channels.
    return static_cast<tempo::AudioSource&>(*manager.gameObject().components().at(1 + channel));
  }
  double Position(const SoundManager& manager, std::size_t channel) const {
    const auto& source = Source(manager, channel);
    // Gives -1 when the source has no play or the device no longer knows it. No real position is
    // negative, so a comparison with an expected time then fails instead of passing by chance.
    return source.channel() ? device->PlayPosition(*source.channel()).value_or(-1) : -1;
  }
  std::optional<SoundClip> ClipOn(const SoundManager& manager, std::size_t channel) const {
    // Channel() yields an empty result for a manager without channels, so these three readers are
    // for the manager in charge, not for a second one.
    return manager.Channel(channel)->clip;
  }
  bool Playing(const SoundManager& manager, std::size_t channel) const {
    return manager.Channel(channel)->playing;
  }
  float Volume(const SoundManager& manager, std::size_t channel) const {
    return manager.Channel(channel)->volume;
  }
  int PlayingCount(const SoundManager& manager) const {
    int count = 0;
    for (std::size_t i = 0; i < SoundManager::kChannelCount; ++i) count += Playing(manager, i);
    return count;
  }
  // Thirty frames make a second. The cast drops part frames, so pass multiples of 1/30 s: 0.5
  // gives 15 frames.
  void RunSeconds(float seconds) { coretest::RunFrames(engine, static_cast<int>(seconds * 30)); }

  // Declared before the engine, so the game state is reset before the engine exists and outlives
  // it.
  FreshGameState fresh;
  tempo::Engine engine;
  tempo::HeadlessAudioDevice* device = nullptr;
  std::vector<std::string> lines;
  tempo::Lifetime life;  // last: the handlers go first
};

TEST_F(SoundManagerTest, ChannelsAreSourcesOnItsOwnObjectInOrderAtTheDefaultVolumes) {
  SoundManager& manager = AddManager();
  const auto& components = manager.gameObject().components();
  // Fatal, because the loop below indexes the components by this count.
  ASSERT_EQ(components.size(), 1 + SoundManager::kChannelCount);
  // The two background channels loop like the music. The voice channel, third in the row, and the
  // five pool sources play once.
  const bool loops[] = {true, true, false, true, false, false, false, false, false};
  // 0.2, 0.4, 0.5 and 0.8 times the default rate 0.8.
  const float volumes[] = {0.16f, 0.32f, 0.4f, 0.64f, 0.64f, 0.64f, 0.64f, 0.64f, 0.64f};
  for (std::size_t i = 0; i < SoundManager::kChannelCount; ++i) {
    auto* source = dynamic_cast<tempo::AudioSource*>(components[1 + i].get());
    ASSERT_NE(source, nullptr) << i;
    EXPECT_EQ(source->loop(), loops[i]) << i;
    EXPECT_FLOAT_EQ(source->volume(), volumes[i]) << i;
  }
  EXPECT_EQ(SoundManager::soundManager.Get(), &manager);
  EXPECT_EQ(engine.kept().size(), 1u) << "the manager is kept across screens";
}

// A request is ignored when the same music is on the channel and still playing. Both halves are
// tested: a repeat after one second leaves the position at 1.0, while the same request after
// StopBGM starts at 0.
TEST_F(SoundManagerTest, TheMusicAlreadyPlayingGoesOnAndOtherMusicReplacesIt) {
  SoundManager& manager = AddManager();
  manager.PlaySound(SoundClip::SoSweet);
  RunSeconds(1);
  manager.PlaySound(SoundClip::SoSweet);
  EXPECT_NEAR(Position(manager, kBGM), 1.0, 1e-4) << "not restarted";
  manager.PlaySound(SoundClip::TwinsSwing);
  EXPECT_EQ(ClipOn(manager, kBGM), SoundClip::TwinsSwing);
  EXPECT_EQ(Source(manager, kBGM).clip()->name, "TwinsSwing");
  EXPECT_EQ(Position(manager, kBGM), 0.0) << "the new music starts from its start";
  EXPECT_TRUE(Playing(manager, kBGM));

  // Music that has been stopped starts again from its start.
  RunSeconds(1);
  manager.StopBGM();
  manager.PlaySound(SoundClip::TwinsSwing);
  EXPECT_EQ(Position(manager, kBGM), 0.0);
}

TEST_F(SoundManagerTest, VoicesAndBackgroundChannelsAlwaysRestart) {
  const struct {
    SoundClip first, again;
    std::size_t channel;
  } cases[] = {
      {SoundClip::Vm001_002, SoundClip::Vm001_002, kBGVoice},
      {SoundClip::position_a, SoundClip::position_a, kBGSE},
      {SoundClip::Vm001_049, SoundClip::Vm001_049, kVoice},
      {SoundClip::Vm001_049, SoundClip::Vm001_050, kVoice},  // cuts off the voice still playing
  };
  SoundManager& manager = AddManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(SoundClipText(c.first) + " then " + SoundClipText(c.again));
    manager.PlaySound(c.first);
    RunSeconds(1);
    // Shows that the position has moved on; without this, the 0 expected after the second request
    // would prove nothing.
    ASSERT_NEAR(Position(manager, c.channel), 1.0, 1e-4);
    manager.PlaySound(c.again);
    EXPECT_EQ(Position(manager, c.channel), 0.0);
    EXPECT_EQ(ClipOn(manager, c.channel), c.again);
    EXPECT_EQ(PlayingCount(manager), 1) << "no other channel took it";
    // The looping channels would go on into the next case and spoil its count of one playing
    // source.
    manager.StopBGVoice();
    manager.StopBGSE();
    manager.StopVoice();
  }
}

// The long effect takes source 0, the short one source 1, and three more long ones sources 2 to 4.
// With the pool full, a new effect neither cuts off an old one nor waits for a free source.
TEST_F(SoundManagerTest, FivePoolSourcesTakeEffectsAndTheSixthIsDropped) {
  SoundManager& manager = AddManager();
  manager.PlaySound(SoundClip::finish_a);  // 2 s
  manager.PlaySound(SoundClip::System);    // 0.2 s
  for (int i = 0; i < 3; ++i) manager.PlaySound(SoundClip::finish_a);
  for (std::size_t i = 0; i < SoundManager::kPoolSize; ++i)
    EXPECT_TRUE(Playing(manager, kSE0 + i)) << i;
  manager.PlaySound(SoundClip::effect_in);
  for (std::size_t i = 0; i < SoundManager::kPoolSize; ++i)
    EXPECT_NE(ClipOn(manager, kSE0 + i), SoundClip::effect_in) << "the sixth is dropped";
  EXPECT_EQ(PlayingCount(manager), 5);
  EXPECT_TRUE(lines.empty()) << "dropped without a message";

  // Half a second is past the 0.2 s of System but well within the 2 s of finish_a, so source 1 is
  // the one free place.
  RunSeconds(0.5f);  // the short one on source 1 has ended
  manager.PlaySound(SoundClip::effect_in);
  EXPECT_EQ(ClipOn(manager, kSE0 + 1), SoundClip::effect_in);
  EXPECT_EQ(Position(manager, kSE0 + 1), 0.0);

  // At 2.5 s from the start, the long effects (2 s) and the 0.7 s effect begun at 0.5 s are over.
  // With five idle sources to choose from, the lowest index wins.
  RunSeconds(2);  // all have ended
  manager.PlaySound(SoundClip::System);
  EXPECT_EQ(ClipOn(manager, kSE0), SoundClip::System) << "the lowest idle source";
  EXPECT_EQ(PlayingCount(manager), 1);

  // The first System is still playing, so this one goes to the next source and StopAllSE has two
  // plays to stop.
  manager.PlaySound(SoundClip::System);
  manager.StopAllSE();
  EXPECT_EQ(PlayingCount(manager), 0);
}

TEST_F(SoundManagerTest, VolumesFollowTheRatesAtEverySetVolumeAndPlayingKeepsThem) {
  SoundManager& manager = AddManager();
  SaveData rates;
  rates.bgmVolumeRate = 0.5f;
  rates.seVolumeRate = 0.25f;
  rates.voiceVolumeRate = 1.0f;
  // The manager does not watch the record: new rates reach the channels when SetVolume is called,
  // as the next check shows.
  DataManager::data = rates;
  EXPECT_FLOAT_EQ(Volume(manager, kBGM), 0.16f) << "not before SetVolume";
  manager.SetVolume();
  // Each channel's own level times its rate: music 0.2 x 0.5, background voice 0.4 x 1, voice 0.5
  // x 1. BGSE and the pool share the effect rate, 0.8 x 0.25 = 0.2.
  const float expected[] = {0.1f, 0.4f, 0.5f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
  for (std::size_t i = 0; i < SoundManager::kChannelCount; ++i)
    EXPECT_FLOAT_EQ(Volume(manager, i), expected[i]) << i;

  manager.PlaySound(SoundClip::SoSweet);
  manager.PlaySound(SoundClip::effect_in);
  EXPECT_FLOAT_EQ(Volume(manager, kBGM), 0.1f);
  // Asks the device as well as the channel, since a play started at another volume would not show
  // in the manager's own figures.
  EXPECT_FLOAT_EQ(*device->Volume(*Source(manager, kBGM).channel()), 0.1f)
      << "the device plays at the channel's volume";
  EXPECT_FLOAT_EQ(*device->Volume(*Source(manager, kSE0).channel()), 0.2f);
}

TEST_F(SoundManagerTest, MusicFadedOutOverASecondAndAHalfComesBackAtOnce) {
  SoundManager& manager = AddManager();
  manager.PlaySound(SoundClip::SoSweet);
  manager.BGMFade(0, 1.5f);
  // 22 of the 45 frames that 1.5 s takes. The volume must lie strictly between its ends here; the
  // curve of the fade is left open.
  coretest::RunFrames(engine, 22);
  EXPECT_GT(Volume(manager, kBGM), 0.0f);
  EXPECT_LT(Volume(manager, kBGM), 0.16f);
  coretest::RunFrames(engine, 23);  // 1.5 s
  EXPECT_EQ(Volume(manager, kBGM), 0.0f);
  EXPECT_TRUE(Playing(manager, kBGM)) << "a fade does not stop the music";
  RunSeconds(1);
  // A factor of 1 means the channel's set level, 0.2 x 0.8 = 0.16, not full volume. With no
  // length, the fade must land without a frame being run and leave no tween behind.
  manager.BGMFade(1, 0);
  EXPECT_FLOAT_EQ(Volume(manager, kBGM), 0.16f) << "a zero-length fade lands at once";
  EXPECT_EQ(engine.tweens().RunningCount(), 0u);
}

TEST_F(SoundManagerTest, FadesEndAtTheChannelsLevelTimesTheFactorAndSetVolumeUndoesThem) {
  SoundManager& manager = AddManager();
  manager.BGVoiceFade(0.5f, 0);
  manager.BGSEFade(0.25f, 1);
  manager.BGMFade(0, 0.5f);
  // Covers the longest of the three fades. The one of length 0 has already landed, and the music's
  // half-second fade must hold its end value for the rest of the time.
  RunSeconds(1);
  EXPECT_FLOAT_EQ(Volume(manager, kBGVoice), 0.16f);  // 0.4 x 0.8 x 0.5
  EXPECT_FLOAT_EQ(Volume(manager, kBGSE), 0.16f);     // 0.8 x 0.8 x 0.25
  EXPECT_EQ(Volume(manager, kBGM), 0.0f);
  EXPECT_FLOAT_EQ(Volume(manager, kSE0), 0.64f) << "the pool is not faded";

  // SetVolume computes level times rate afresh and forgets the fade factor, so calling it after a
  // fade-out makes the channel audible again.
  manager.SetVolume();
  EXPECT_FLOAT_EQ(Volume(manager, kBGM), 0.16f);
  EXPECT_FLOAT_EQ(Volume(manager, kBGVoice), 0.32f);
  EXPECT_FLOAT_EQ(Volume(manager, kBGSE), 0.64f);
}

// Vm001_060 is a real identifier that the small list lacks, and its warning repeats with the
// request. The values 99 and -1 lie beyond either end of the names, so the message has to fall
// back to the number instead of looking up a name.
TEST_F(SoundManagerTest, AnUnknownIdentifierWarnsOncePerRequestAndPlaysNothing) {
  SoundManager& manager = AddManager();
  manager.PlaySound(SoundClip::Vm001_060);
  manager.PlaySound(SoundClip::Vm001_060);
  manager.PlaySound(static_cast<SoundClip>(99));
  manager.PlaySound(static_cast<SoundClip>(-1));
  EXPECT_EQ(lines, (std::vector<std::string>{"warn: その別名は登録されていません:Vm001_060",
                                             "warn: その別名は登録されていません:Vm001_060",
                                             "warn: その別名は登録されていません:99",
                                             "warn: その別名は登録されていません:-1"}));
  EXPECT_EQ(PlayingCount(manager), 0);
}

TEST_F(SoundManagerTest, WithIsPlaySoundOffNothingStarts) {
  SoundManager& manager = AddManager();
  manager.isPlaySound = false;
  for (const SoundData& entry : SmallList()) {
    // PlaySound takes an identifier or a whole entry, and the switch must silence both.
    manager.PlaySound(entry.name);
    manager.PlaySound(entry);
  }
  EXPECT_EQ(PlayingCount(manager), 0);
  EXPECT_TRUE(lines.empty());
  // The list is searched before the switch is looked at, so a missing entry is reported even when
  // sound is off.
  manager.PlaySound(SoundClip::Vm001_060);
  EXPECT_EQ(lines.size(), 1u) << "an identifier without an entry is still reported";
}

TEST_F(SoundManagerTest, ADuplicateEntryIsReportedAndTheFirstOfItIsKept) {
  std::vector<SoundData> list = SmallList();
  // The copy goes in right behind the original and asks for another channel. Which channel then
  // plays SoSweet tells which of the two entries was kept.
  list.insert(list.begin() + 1, Entry(SoundClip::SoSweet, SoundStyle::VOICE, 1));
  SoundManager& manager = AddManager(list);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "error: the sound list has a second entry for SoSweet; the first one is "
                       "kept"}));
  manager.PlaySound(SoundClip::SoSweet);
  EXPECT_TRUE(Playing(manager, kBGM)) << "the first entry, music";
  EXPECT_FALSE(Playing(manager, kVoice));
  // Every entry after the duplicate is registered too.
  for (const SoundData& entry : SmallList()) manager.PlaySound(entry.name);
  // Still just the error from the start: had registration stopped at the duplicate, the later
  // names would each have added a warning.
  EXPECT_EQ(lines.size(), 1u);
  // The list holds its effects in the order effect_in, System, finish_a, so they fill pool sources
  // 0, 1 and 2.
  EXPECT_EQ(ClipOn(manager, kSE0 + 2), SoundClip::finish_a);
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItselfAndTheFirstStays) {
  SoundManager& first = AddManager();
  first.PlaySound(SoundClip::SoSweet);
  // The second manager marks itself for destruction on waking, but its object stays until a frame
  // has run. The checks on it come before that frame, and the reference must not be used
  // afterwards.
  SoundManager& second = AddManager();
  EXPECT_EQ(second.gameObject().components().size(), 1u) << "it makes no channels";
  EXPECT_FALSE(second.Channel(kBGM));
  second.PlaySound(SoundClip::TwinsSwing);  // asked by mistake: plays nothing
  coretest::RunFrames(engine, 1);
  ASSERT_EQ(engine.kept().size(), 1u);
  EXPECT_EQ(engine.kept()[0]->GetComponent<SoundManager>(), &first);
  EXPECT_EQ(SoundManager::soundManager.Get(), &first);
  EXPECT_EQ(ClipOn(first, kBGM), SoundClip::SoSweet);

  // Destruction again takes effect with the next frame. The static handle then reads as empty, so
  // callers can test it instead of holding a pointer to an object that is gone.
  engine.Destroy(first.gameObject());
  coretest::RunFrames(engine, 1);
  EXPECT_FALSE(SoundManager::soundManager) << "reads as absent once destroyed";
}

// Screens "First" and "Second", each with a manager of the small list, as every screen a run
// can start with carries one.
void RegisterTwoScreens(tempo::Engine& engine) {
  for (const char* name : {"First", "Second"}) {
    engine.RegisterScreen(name, [](tempo::Engine& e) {
      auto& manager = e.CreateObject("SoundManager").AddComponent<SoundManager>();
      manager.soundDataList.soundDataList = SmallList();
      e.CreateObject("Stage");
    });
  }
}

// The fade starts on "First" and the screen changes in the frames that follow. Thirty frames are 1
// s of the 1.5, so the volume is still above 0; fifteen more finish it. The pointer taken at the
// start stays good because the manager is kept across screens.
TEST_F(SoundManagerTest, AFadeRunsOnAcrossAScreenChange) {
  RegisterTwoScreens(engine);
  ASSERT_TRUE(engine.StartWithScreen("First"));
  SoundManager* manager = SoundManager::soundManager.Get();
  ASSERT_NE(manager, nullptr);
  manager->PlaySound(SoundClip::TwinsSwing);
  manager->BGMFade(0, 1.5f);
  engine.LoadScreen("Second");
  coretest::RunFrames(engine, 30);
  ASSERT_EQ(engine.screenName(), "Second");
  EXPECT_EQ(SoundManager::soundManager.Get(), manager) << "the same manager";
  EXPECT_EQ(engine.kept().size(), 1u) << "the second screen's manager has gone";
  EXPECT_GT(Volume(*manager, kBGM), 0.0f) << "still fading";
  coretest::RunFrames(engine, 15);
  EXPECT_EQ(Volume(*manager, kBGM), 0.0f);
  EXPECT_TRUE(Playing(*manager, kBGM)) << "the music plays on across the change";
  // All 45 frames count towards the music, so the change of screen neither restarted nor paused
  // it.
  EXPECT_NEAR(Position(*manager, kBGM), 1.5, 1e-4);
}

TEST_F(SoundManagerTest, TheDumpShowsTheChannelsAndTheJournalThePlaysStopsAndFades) {
  // Made before the manager so that it hears the requests below.
  tempo::EventJournal journal(engine);
  // With no manager there are no channels to show, and the dump says null instead of an empty
  // object.
  EXPECT_TRUE(tempo::DumpState(engine, journal.Take())["channels"].is_null());
  SoundManager& manager = AddManager();
  manager.PlaySound(SoundClip::SoSweet);
  manager.PlaySound(SoundClip::Vm001_060);
  manager.PlaySound(SoundClip::System);
  manager.BGMFade(0.5f, 1.5f);
  manager.StopBGVoice();
  manager.StopAllSE();
  const tempo::Json dump = tempo::DumpState(engine, journal.Take());
  // The journal records requests, not results: the unknown name has its "play" line too, followed
  // by the warning. A fade is written as channel, factor and seconds.
  EXPECT_EQ(dump["events"], tempo::Json::parse(R"(["play SoSweet", "play Vm001_060",
      "warn その別名は登録されていません:Vm001_060", "play System", "fade BGM 0.5 1.5",
      "stop BGVoice", "stop SE"])"));
  const tempo::Json& channels = dump["channels"];
  std::vector<std::string> keys;
  for (const auto& [key, value] : channels.items()) keys.push_back(key);
  // The keys come in the order of the channels, and the pool is gathered under the one key "SE".
  EXPECT_EQ(keys, (std::vector<std::string>{"BGM", "BGVoice", "Voice", "BGSE", "SE"}));
  EXPECT_EQ(channels["BGM"]["clip"], "SoSweet");
  EXPECT_EQ(channels["BGM"]["playing"], true);
  // No frame has run since BGMFade, so the music still has its full 0.2 x 0.8.
  EXPECT_FLOAT_EQ(channels["BGM"]["volume"].get<float>(), 0.16f);
  EXPECT_TRUE(channels["Voice"]["clip"].is_null());
  ASSERT_EQ(channels["SE"].size(), 5u);
  // Stopping a source leaves its clip on show. A null clip, as on Voice, means that nothing has
  // been played there.
  EXPECT_EQ(channels["SE"][0]["clip"], "System");
  EXPECT_EQ(channels["SE"][0]["playing"], false) << "stopped";
  EXPECT_FLOAT_EQ(channels["SE"][0]["volume"].get<float>(), 0.64f);
}

// --- the sound list of the content

const fs::path kBuiltContent = TEMPO_BUILD_CONTENT_DIR;

tempo::Result<SoundDataList> ReadBuiltList() {
  // The reader asks this callback for the clip of a name, which keeps the parsing of the list
  // apart from the loading of sound files.
  return ReadSoundDataList(kBuiltContent / "SoundDataList.json", [](const std::string& name) {
    return LoadSoundClip(kBuiltContent, name);
  });
}

// The channel kind of each identifier, as docs/content.md states the choice.
std::map<std::string, std::string> DocumentedKinds() {
  // If the page cannot be opened the loop reads nothing, and the size check in the test below
  // fails on the empty map.
  std::ifstream page(TEMPO_SOURCE_DIR "/docs/content.md");
  std::map<std::string, std::string> kinds;
  for (std::string line; std::getline(page, line);) {
    // Matches at the very start of a line, so headings, prose and other tables of the page are
    // passed over.
    if (line.rfind("| `sounds/", 0) != 0) continue;
    std::vector<std::string> cells;
    // Dropping the leading bar makes the file cell number 0; the identifier is then cell 1 and the
    // channel kind cell 2.
    std::stringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) {
      // Strips blanks and backquotes from both ends, so " `SoSweet` " becomes "SoSweet". In a cell
      // of nothing else the first erase removes everything, and the second starts at npos + 1 = 0
      // and does no harm.
      cell.erase(0, cell.find_first_not_of(" `"));
      cell.erase(cell.find_last_not_of(" `") + 1);
      cells.push_back(cell);
    }
    kinds[cells.at(1)] = cells.at(2);
  }
  return kinds;
}

TEST(SoundContent, TheListHasOneEntryForEveryIdentifierOnItsDocumentedChannelWithItsClip) {
  const tempo::Result<SoundDataList> list = ReadBuiltList();
  ASSERT_TRUE(list) << list.error();
  const auto kinds = DocumentedKinds();
  // Fatal, since the loop looks up each entry's name in this map with at(), which throws for a
  // missing one.
  ASSERT_EQ(kinds.size(), kSoundClipNames.size());
  std::set<std::string> seen;
  for (const SoundData& entry : list->soundDataList) {
    const std::string name(SoundClipName(entry.name));
    SCOPED_TRACE(name);
    EXPECT_TRUE(seen.insert(name).second) << "listed twice";
    EXPECT_EQ(std::string(kSoundStyleNames[static_cast<std::size_t>(entry.type)]), kinds.at(name));
    ASSERT_NE(entry.audioClip, nullptr);
    EXPECT_EQ(entry.audioClip->name, name);
    EXPECT_GT(entry.audioClip->length, 0.1f);
  }
  // No name was inserted twice, so equal counts mean that no identifier is without an entry.
  EXPECT_EQ(seen.size(), kSoundClipNames.size());
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The unnamed stream closes at the end of the statement, so the text is on disk before a loader
  // opens the file.
  std::ofstream(file) << text;
}

TEST(SoundContent, ABrokenListFailsTheScreenNamingTheFileTheEntryAndTheField) {
  // One broken list and a part of the message it must give. Entries are counted from 0, so the
  // fault in the second entry is reported as "entry 1". For the missing sound file just the start
  // is compared, because a path follows.
  const struct {
    const char* list;
    const char* expected;
  } cases[] = {
      {R"({"soundDataList": [{"name": "SoSweet", "type": "BGM", "audioClip": "SoSweet"},
          {"name": "SoSour", "type": "BGM", "audioClip": "SoSweet"}]})",
       "entry 1, field \"name\": \"SoSour\" is not a sound identifier"},
      {R"({"soundDataList": [{"name": "SoSweet", "type": "MUSIC", "audioClip": "SoSweet"}]})",
       "entry 0, field \"type\": \"MUSIC\" is not a sound style"},
      {R"({"soundDataList": [{"name": "SoSweet", "type": "BGM", "audioClip": "Nothing"}]})",
       "entry 0, field \"audioClip\": sound file "},
      {R"({"soundDataList": [{"name": "SoSweet", "type": "BGM"}]})",
       "entry 0, field \"audioClip\": missing"},
      {R"({"soundDataList": [{"name": "SoSweet", "type": "BGM", "audioClip": "SoSweet",
          "loop": true}]})",
       "entry 0, field \"loop\": not a field of a sound entry"},
      {R"({"soundDataList": [{"name": 3, "type": "BGM", "audioClip": "SoSweet"}]})",
       "entry 0, field \"name\": expected a name"},
      {R"({"sounds": []})", "needs a \"soundDataList\" list"},
      {R"({"soundDataList": [)", "is not valid JSON"},
      {R"({"soundDataList": [{"name": "SoSweet", "type": "BGM", "audioClip": "SoSweet",
          "name": "System"}]})",
       "is refused: \"name\" appears twice in one object"},
  };
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    TempDir dir;
    fs::create_directories(dir / "sounds");
    // With the real file in place, SoSweet loads, and a case fails for its own fault instead of
    // for a missing sound.
    fs::copy_file(kBuiltContent / "sounds" / "SoSweet.wav", dir / "sounds" / "SoSweet.wav");
    Write(dir / "Sounds.json", c.list);
    Write(dir / "screens" / "Loud.json", R"({"objects": [{"name": "SoundManager",
        "components": [{"type": "SoundManager", "soundDataList": "Sounds"}]}]})");
    tempo::ScreenLibrary library(registry);
    // The list is read while the screen files are loaded, so a broken one is found before an
    // engine or a screen exists.
    const tempo::Status error = library.LoadFolder(dir / "screens");
    ASSERT_FALSE(error.ok());
    // The message has two parts, checked apart: the way from the screen file through object and
    // component to the list, the same in all the cases, and then the fault of the case.
    EXPECT_NE(error.error().find("Loud.json, object \"SoundManager\", SoundManager, field "
                                 "\"soundDataList\": sound list Sounds.json"),
              std::string::npos)
        << error.error();
    EXPECT_NE(error.error().find(c.expected), std::string::npos) << error.error();
  }
}

TEST(SoundContent, AScreensManagerLoadsItsListAndItsClipsOncePerName) {
  TempDir dir;
  fs::create_directories(dir / "sounds");
  // Two sound files serve three entries, as effect_in borrows the clip of System.
  for (const char* clip : {"SoSweet", "System"})
    fs::copy_file(kBuiltContent / "sounds" / (std::string(clip) + ".wav"),
                  dir / "sounds" / (std::string(clip) + ".wav"));
  Write(dir / "Sounds.json", R"({"soundDataList": [
      {"name": "SoSweet", "type": "BGM", "audioClip": "SoSweet"},
      {"name": "System", "type": "SE", "audioClip": "System"},
      {"name": "effect_in", "type": "SE", "audioClip": "System"}]})");
  Write(dir / "screens" / "Loud.json", R"({"objects": [{"name": "SoundManager",
      "components": [{"type": "SoundManager", "soundDataList": "Sounds", "isPlaySound": true}]}]})");
  tempo::ComponentRegistry registry;
  tempo::RegisterPlatformComponents(registry);
  RegisterGameComponents(registry);
  tempo::ScreenLibrary library(registry);
  const tempo::Status error = library.LoadFolder(dir / "screens");
  ASSERT_TRUE(error.ok()) << error.error();

  FreshGameState fresh;
  tempo::Engine engine;
  engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
  library.RegisterWith(engine);
  ASSERT_TRUE(engine.StartWithScreen("Loud"));
  SoundManager* manager = SoundManager::soundManager.Get();
  ASSERT_NE(manager, nullptr);
  const std::vector<SoundData>& list = manager->soundDataList.soundDataList;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].audioClip->file, dir / "sounds" / "SoSweet.wav");
  // Compares the pointers, not the contents: both entries must share one loaded clip.
  EXPECT_EQ(list[1].audioClip, list[2].audioClip) << "one clip for one name";
  manager->PlaySound(SoundClip::SoSweet);
  manager->PlaySound(SoundClip::effect_in);
  EXPECT_TRUE(manager->Channel(0)->playing);
  // The channel reports the identifier that was asked for, not the name of the clip, which is
  // "System" here.
  EXPECT_EQ(manager->Channel(4)->clip, SoundClip::effect_in);
}

// --- through the headless runner

// A screen's stand-in for the game's callers: keys ask the sound manager for what the story
// and play screens ask it for, and N leaves for the other screen.
class SoundKeys : public tempo::ComponentOf<SoundKeys> {
 public:
  std::string_view TypeName() const override { return "SoundKeys"; }
  std::string nextScreen;
  void Update() override {
    tempo::Input& input = engine().input();
    // Followed without a test, so a screen with these keys must have a live manager.
    SoundManager& sound = *SoundManager::soundManager;
    if (input.KeyWentDown(tempo::Key::M)) sound.PlaySound(SoundClip::TwinsSwing);
    if (input.KeyWentDown(tempo::Key::V)) sound.PlaySound(SoundClip::Vm001_049);
    if (input.KeyWentDown(tempo::Key::F)) sound.BGMFade(0, 1.5f);
    // Playing keeps the channel's volume, so after a fade to 0 new music would start silent. The
    // fade of length 0 that follows brings the level back in the same frame.
    if (input.KeyWentDown(tempo::Key::P)) {
      sound.PlaySound(SoundClip::SoSweet);
      sound.BGMFade(1, 0);
    }
    if (input.KeyWentDown(tempo::Key::S)) sound.StopVoice();
    // Asked for last: when S and N go down in the same frame, the voice is stopped before the
    // change of screen is requested, and the journal keeps that order.
    if (input.KeyWentDown(tempo::Key::N)) engine().LoadScreen(nextScreen);
  }
};

void RegisterSoundScreens(tempo::Engine& engine) {
  for (const auto& [name, next] : {std::pair{"SoundA", "SoundB"}, std::pair{"SoundB", "SoundA"}}) {
    // The builder runs long after the loop has ended, so it holds its own copy of the next
    // screen's name.
    engine.RegisterScreen(name, [next = std::string(next)](tempo::Engine& e) {
      auto& manager = e.CreateObject("SoundManager").AddComponent<SoundManager>();
      manager.soundDataList = ReadBuiltList().value();
      e.CreateObject("Keys").AddComponent<SoundKeys>().nextScreen = next;
    });
  }
}

TEST(SoundScenario, MusicFadesAcrossTheScreenChangeAndComesBackWithThePlayMusic) {
  // Keys wait for the next frame, where Update sees them. The fade starts in the one frame after
  // F, and 44 more make the 45 frames of 1.5 s; S and N take effect in the first of those 44.
  std::istringstream script(R"(dump
key M
key V
frames 1
dump
key F
frames 1
key S
key N
frames 44
dump
key P
frames 1
dump
)");
  std::ostringstream out, err;
  const int status =
      tempo::RunTempo({"--headless", "--script", "-", "--start", "SoundA", "--data-dir",
                       ProcessDataDir(), "--content", TEMPO_BUILD_CONTENT_DIR},
                      script, out, err, RegisterSoundScreens);
  ASSERT_EQ(status, 0) << err.str();
  std::vector<tempo::Json> dumps;
  std::istringstream lines(out.str());
  // Each dump is one line of JSON, so the lines of the output match the dump commands in order.
  for (std::string line; std::getline(lines, line);) dumps.push_back(tempo::Json::parse(line));
  ASSERT_EQ(dumps.size(), 4u);

  EXPECT_TRUE(dumps[0]["channels"]["BGM"]["clip"].is_null());
  EXPECT_EQ(dumps[0]["channels"]["BGM"]["playing"], false);
  EXPECT_FLOAT_EQ(dumps[0]["channels"]["BGM"]["volume"].get<float>(), 0.16f);
  // A dump lists the events since the one before it, so nothing from here turns up again in the
  // third.
  EXPECT_EQ(dumps[1]["events"], tempo::Json::parse(R"(["play TwinsSwing", "play Vm001_049"])"));
  EXPECT_EQ(dumps[1]["channels"]["BGM"]["clip"], "TwinsSwing");
  EXPECT_EQ(dumps[1]["channels"]["Voice"]["playing"], true);

  // The fade began on SoundA, which was replaced a frame later: 1.5 s after it began, on
  // SoundB, the music is silent and still playing; the voice was stopped.
  const tempo::Json& faded = dumps[2];
  EXPECT_EQ(faded["screen"], "SoundB");
  EXPECT_EQ(faded["events"], tempo::Json::parse(R"(["fade BGM 0 1.5", "stop Voice",
      "load SoundB"])"));
  // Exact on purpose: a fade must end on its target itself, not close to it.
  EXPECT_EQ(faded["channels"]["BGM"]["volume"], 0.0f);
  EXPECT_EQ(faded["channels"]["BGM"]["playing"], true);
  EXPECT_EQ(faded["channels"]["Voice"]["playing"], false);

  const tempo::Json& back = dumps[3];
  EXPECT_EQ(back["events"], tempo::Json::parse(R"(["play SoSweet", "fade BGM 1 0"])"));
  EXPECT_EQ(back["channels"]["BGM"]["clip"], "SoSweet");
  EXPECT_EQ(back["channels"]["BGM"]["playing"], true);
  // The rate is still the default, so the music is back at 0.2 x 0.8. The fade to 0 left nothing
  // behind on the manager that came over from SoundA.
  EXPECT_FLOAT_EQ(back["channels"]["BGM"]["volume"].get<float>(), 0.16f);
}

}  // namespace
