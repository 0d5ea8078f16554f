/*
 * Fixes the rules by which a FloatStream calls its subscribers: in the order they subscribed, and
 * within Emit itself. Subscribe hands back a ticket that can end the subscription, also from
 * inside a callback, and that may outlive the stream. A subscription made with an owner ends when
 * the owner's object is destroyed.
 */
#include "platform/FloatStream.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Engine.hpp"

namespace {

// The smallest component that can own a subscription.
class Listener : public tempo::ComponentOf<Listener> {
 public:
  std::string_view TypeName() const override { return "Listener"; }
};

}  // namespace

TEST(FloatStream, CallsSubscribersInSubscriptionOrderWithTheValue) {
  tempo::FloatStream stream;
  std::vector<std::string> calls;
  // The name is captured by value because the loop variable is gone when Emit runs. std::to_string
  // writes six decimals, hence "first0.500000".
  for (const char* name : {"first", "second", "third"})
    stream.Subscribe([&calls, name](float v) { calls.push_back(name + std::to_string(v)); });
  stream.Emit(0.5f);
  stream.Emit(1.0f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first0.500000", "second0.500000", "third0.500000",
                                             "first1.000000", "second1.000000", "third1.000000"}));
  EXPECT_EQ(stream.SubscriberCount(), 3u);
}

TEST(FloatStream, UnsubscribingFromInsideACallbackTakesEffectAtOnce) {
  tempo::FloatStream stream;
  std::vector<std::string> calls;
  // Declared ahead of the callbacks, which hold them by reference: both tickets are filled in
  // after the lambda is made but before the first Emit.
  tempo::FloatStream::Subscription self, later;
  stream.Subscribe([&](float) { calls.push_back("a"); });
  self = stream.Subscribe([&](float) {
    calls.push_back("b");
    self.Unsubscribe();
    later.Unsubscribe();  // not yet called in this Emit: it is not called at all
  });
  later = stream.Subscribe([&](float) { calls.push_back("c"); });
  stream.Subscribe([&](float) { calls.push_back("d"); });

  stream.Emit(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "d"}));
  EXPECT_FALSE(self.IsSubscribed());
  EXPECT_FALSE(later.IsSubscribed());
  calls.clear();
  stream.Emit(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(stream.SubscriberCount(), 2u);
}

TEST(FloatStream, ASubscriberAddedDuringAnEmitWaitsForTheNextOne) {
  tempo::FloatStream stream;
  std::vector<float> late;
  bool added = false;
  // Many subscriptions from inside the callback make the list grow while it is being called.
  stream.Subscribe([&](float) {
    // Without this the second Emit would add another hundred.
    if (added) return;
    added = true;
    for (int i = 0; i < 100; ++i) stream.Subscribe([&](float v) { late.push_back(v); });
  });
  stream.Emit(1);
  EXPECT_TRUE(late.empty());
  stream.Emit(2);
  // Each of the hundred got the second value once and the first not at all.
  EXPECT_EQ(late, std::vector<float>(100, 2.0f));
}

TEST(FloatStream, AnOwnedSubscriptionEndsWithItsOwnersObject) {
  tempo::Engine engine;
  tempo::GameObject& object = engine.CreateObject("Window");
  auto& owner = object.AddComponent<Listener>();
  tempo::FloatStream stream;
  int ownedCalls = 0, freeCalls = 0;
  tempo::FloatStream::Subscription owned = stream.Subscribe(owner, [&](float) { ++ownedCalls; });
  stream.Subscribe([&](float) { ++freeCalls; });
  stream.Emit(1);
  // A frame is run after Destroy before the ticket is checked, so the removal has been carried
  // through by then.
  engine.Destroy(object);
  engine.RunFrame(0.1f);
  EXPECT_FALSE(owned.IsSubscribed());
  stream.Emit(2);
  EXPECT_EQ(ownedCalls, 1);
  EXPECT_EQ(freeCalls, 2);
  EXPECT_EQ(stream.SubscriberCount(), 1u);
}

TEST(FloatStream, CopiesStartEmptyAndTicketsOutliveTheirStream) {
  int calls = 0;
  tempo::FloatStream::Subscription ticket;
  {
    auto stream = std::make_unique<tempo::FloatStream>();
    ticket = stream->Subscribe([&](float) { ++calls; });
    // The callbacks stay with the original; the copy begins with an empty list.
    tempo::FloatStream copy(*stream);
    copy.Emit(1);
    EXPECT_EQ(calls, 0) << "the copy has no subscribers";
    EXPECT_EQ(copy.SubscriberCount(), 0u);
    stream->Emit(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ticket.IsSubscribed());
  }
  // The stream ended with the block above, and its ticket reports that instead of reaching into
  // it.
  EXPECT_FALSE(ticket.IsSubscribed());
  ticket.Unsubscribe();  // the stream is gone: nothing to do, nothing to crash
}
