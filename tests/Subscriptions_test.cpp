// Every notification of the engine and the game is a handler list held by whoever raises it, and
// a subscription goes with its owner: an owner that is gone is never called again, whichever
// event is raised after it, and whichever of the owner and the list goes first.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "GameState.hpp"
#include "TempDir.hpp"
#include "app/EventJournal.hpp"
#include "backends/headless/HeadlessAudioDevice.hpp"
#include "game/persistence/DataManager.hpp"
#include "game/sound/SoundManager.hpp"
#include "platform/Engine.hpp"
#include "platform/Listeners.hpp"

namespace {

using Events = std::vector<std::string>;

// A screen with the sound manager on it, as the first screen of the game has it.
void SoundScreen(tempo::Engine& engine) {
  tempo::GameObject& object = engine.CreateObject("SoundManager");
  object.SetActive(false);
  auto clip = std::make_shared<tempo::AudioClip>();
  clip->name = "System";
  clip->length = 0.2f;
  object.AddComponent<SoundManager>().soundDataList.soundDataList = {
      SoundData{SoundClip::System, SoundStyle::SE, clip}};
  object.SetActive(true);
}

// Raises each notification the journal hears once: a screen load, a log line, a save of the
// settings and a play of the sound manager.
void RaiseEveryEvent(tempo::Engine& engine, const std::string& line) {
  engine.LoadScreen("Sound");
  engine.RunFrame(coretest::kFrame);
  engine.log().Warning(line);
  DataManager::Save(engine);
  SoundManager::soundManager->PlaySound(SoundClip::System);
}

class Subscriptions : public ::testing::Test {
 protected:
  Subscriptions() {
    engine.SetAudio(std::make_unique<tempo::HeadlessAudioDevice>());
    engine.SetDataDirectory(tempo::DataDirectory(dir.path()));
    engine.RegisterScreen("Sound", SoundScreen);
    DataManager::Init(engine);
    EXPECT_TRUE(engine.StartWithScreen("Sound"));
  }

  FreshGameState fresh;
  TempDir dir;
  tempo::Engine engine;
};

TEST_F(Subscriptions, AJournalThatIsGoneHearsNothingAndALaterOneOnlyItsOwn) {
  auto journal = std::make_unique<tempo::EventJournal>(engine);
  RaiseEveryEvent(engine, "first");
  EXPECT_EQ(journal->Take(), (Events{"load Sound", "warn first", "save", "play System"}));

  journal.reset();
  // Each of these once wrote into the journal that is gone.
  RaiseEveryEvent(engine, "second");
  EXPECT_TRUE(engine.screenLoads().empty());
  EXPECT_TRUE(engine.log().sinks().empty());
  EXPECT_TRUE(DataManager::saved.empty());
  EXPECT_TRUE(SoundManager::events.empty());

  tempo::EventJournal later(engine);
  RaiseEveryEvent(engine, "third");
  EXPECT_EQ(later.Take(), (Events{"load Sound", "warn third", "save", "play System"}));
}

// An owner that is no component: its handlers go when it does, on a list that lives on, and a
// list that goes first leaves the owner nothing to undo.
TEST(Listeners, ALifetimesHandlersGoWithItAndOutliveNoList) {
  tempo::Listeners<int> event;
  Events calls;
  auto owner = std::make_unique<tempo::Lifetime>();
  event.Add(*owner, [&calls](int v) { calls.push_back("owned " + std::to_string(v)); });
  event.Add([&calls](int v) { calls.push_back("free " + std::to_string(v)); });
  event.Invoke(1);
  owner.reset();
  event.Invoke(2);
  EXPECT_EQ(calls, (Events{"owned 1", "free 1", "free 2"}));
  EXPECT_EQ(event.size(), 1u);

  // A copied owner is another owner: the copy's going takes none of the original's handlers.
  tempo::Lifetime original;
  event.Add(original, [&calls](int v) { calls.push_back("original " + std::to_string(v)); });
  { const tempo::Lifetime copy = original; }
  calls.clear();
  event.Invoke(3);
  EXPECT_EQ(calls, (Events{"free 3", "original 3"}));

  const tempo::Lifetime outliving;
  {
    tempo::Listeners<> shortLived;
    shortLived.Add(outliving, [&calls] { calls.push_back("short"); });
    shortLived.Invoke();
  }
  EXPECT_EQ(calls.back(), "short");
}

}  // namespace
