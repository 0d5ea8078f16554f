/*
 * Tests the listener list: the order of its calls, and what adding, clearing or removing handlers
 * in the middle of an Invoke does to that Invoke and the next. A table-driven test then runs one
 * scenario over a button's click, a stream and an animation's completion. Its entries each hook a
 * counting handler to one kind of event and return a closure that raises it, so the test body is
 * the same for all three.
 */
#include "platform/Listeners.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreFixtures.hpp"
#include "RigTestRig.hpp"
#include "platform/Engine.hpp"
#include "platform/FloatStream.hpp"
#include "platform/rig/AnimationPlayer.hpp"
#include "platform/ui/Button.hpp"

namespace {

class Owner : public tempo::ComponentOf<Owner> {
 public:
  std::string_view TypeName() const override { return "Owner"; }
};

TEST(Listeners, HandlersRunInOrderAndChangesDuringAnEventTakeEffectAfterIt) {
  tempo::Listeners<int> event;
  std::vector<std::string> calls;
  event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
  event.Add([&](int v) {
    calls.push_back("second " + std::to_string(v));
    // Each call of the second handler adds one more, so Invoke(2) calls the one added during
    // Invoke(1) and adds another, which would first run in a third Invoke.
    event.Add([&](int w) { calls.push_back("added " + std::to_string(w)); });
  });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second 1"}));
  calls.clear();
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "second 2", "added 2"}));
}

TEST(Listeners, AClearDuringAnEventStopsTheRestOfItsCalls) {
  tempo::Listeners<> event;
  std::vector<std::string> calls;
  event.Add([&] {
    calls.push_back("clearer");
    event.Clear();
    event.Add([&] { calls.push_back("new"); });
    // With two additions the new list is as long as the old, so a loop that merely went on to
    // index 1 would call "newer" within the first Invoke.
    event.Add([&] { calls.push_back("newer"); });
  });
  event.Add([&] { calls.push_back("cleared"); });
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"clearer"}));
  calls.clear();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"new", "newer"}));
}

}  // namespace

namespace {

// The three lists the game subscribes to follow one rule: a component's handler goes with its
// object, and a copy of what holds the list starts without the original's handlers (a copied
// rig graphic starts with nothing playing, so its player has none to copy).
struct HandlerListCase {
  const char* name;
  // Adds a handler of `owner`'s that counts into `calls`; returns what raises the event.
  std::function<std::function<void()>(tempo::Engine&, const tempo::Component& owner, int& calls)>
      subscribe;
};

const HandlerListCase kHandlerLists[] = {
    {"button click",
     [](tempo::Engine& engine, const tempo::Component& owner, int& calls) {
       auto& button = engine.CreateObject("Button").AddComponent<tempo::Button>();
       button.onClick.Add(owner, [&calls] { ++calls; });
       tempo::Button& copy = *engine.Instantiate(button.gameObject()).GetComponent<tempo::Button>();
       return std::function<void()>([&button, &copy] {
         button.OnClick();
         copy.OnClick();
       });
     }},
    {"stream",
     [](tempo::Engine&, const tempo::Component& owner, int& calls) {
       auto stream = std::make_shared<tempo::FloatStream>();
       stream->Subscribe(owner, [&calls](float) { ++calls; });
       auto copy = std::make_shared<tempo::FloatStream>(*stream);
       return std::function<void()>([stream, copy] {
         stream->Emit(1);
         copy->Emit(1);
       });
     }},
    {"animation completion",
     [](tempo::Engine&, const tempo::Component& owner, int& calls) {
       auto player = std::make_shared<tempo::AnimationPlayer>(LoadTestRig());
       player->SetAnimation("B後", true)->OnComplete(owner, [&calls](const tempo::TrackEntry&) {
         ++calls;
       });
       // The animation loops so that it can complete again on the second raise; each half-second
       // step must bring exactly one completion for the counts to hold.
       return std::function<void()>([player] { player->Advance(0.5f); });
     }},
};

TEST(HandlerLists, AComponentsHandlerGoesWithItsObjectAndACopyHasNone) {
  for (const HandlerListCase& c : kHandlerLists) {
    SCOPED_TRACE(c.name);
    tempo::Engine engine;
    auto& staying = engine.CreateObject("Staying").AddComponent<Owner>();
    auto& leaving = engine.CreateObject("Leaving").AddComponent<Owner>();
    int stayingCalls = 0, leavingCalls = 0;
    const auto raiseStaying = c.subscribe(engine, staying, stayingCalls);
    const auto raiseLeaving = c.subscribe(engine, leaving, leavingCalls);
    raiseStaying();
    raiseLeaving();
    // One call although the button and stream closures raise both the original and its copy: a
    // handler carried over to the copy would make it 2.
    EXPECT_EQ(stayingCalls, 1);
    EXPECT_EQ(leavingCalls, 1);
    engine.Destroy(leaving.gameObject());
    // The counts are read after a full frame, so the test leaves open whether the handler goes at
    // Destroy or during that frame.
    engine.RunFrame(coretest::kFrame);
    raiseStaying();
    raiseLeaving();
    EXPECT_EQ(stayingCalls, 2);
    EXPECT_EQ(leavingCalls, 1);
  }
}

TEST(Listeners, AHandlerRemovedDuringAnEventIsNotCalledLaterInIt) {
  tempo::Listeners<> event;
  std::vector<std::string> calls;
  // Declared before the first handler, which captures it by reference, because the id is known
  // only once the later Add returns.
  tempo::ListenerId second = 0;
  event.Add([&] {
    calls.push_back("first");
    // The second Invoke removes the same id again, which must change nothing: the size stays 2.
    event.Remove(second);
  });
  second = event.Add([&] { calls.push_back("second"); });
  event.Add([&] { calls.push_back("third"); });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "first", "third"}));
  EXPECT_EQ(event.size(), 2u);
}

}  // namespace
