#include "platform/ui/Listeners.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Listeners, HandlersRunInOrderAndChangesDuringAnEventTakeEffectAfterIt) {
  tempo::Listeners<int> event;
  std::vector<std::string> calls;
  event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
  event.Add([&](int v) {
    calls.push_back("second " + std::to_string(v));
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
