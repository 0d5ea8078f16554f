// The order of a frame's presses and releases, end to end: script lines feed the engine's input
// as a player's events would, and the gallery's button says what it received.

#include <gtest/gtest.h>

#include "ScriptRun.hpp"

namespace {

int Presses(const ScriptRun& run) {
  int presses = 0;
  for (const auto& dump : run.dumps) {
    for (const auto& event : dump["events"]) {
      if (event.get<std::string>().starts_with("debug gallery: button pressed")) ++presses;
    }
  }
  return presses;
}

}  // namespace

// `click` leaves the pointer over the button; then a release and a press within one frame are
// a click and a new press, which the next release makes a click too.
TEST(InputOrder, AReleaseAndAPressInOneFrameLeaveTheButtonHeld) {
  const ScriptRun run = RunScript(
      "frames 2\nclick PressButton\ndown\nframes 1\nup\ndown\nframes 1\nup\nframes 1\ndump\n",
      {"--start", "Gallery"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(Presses(run), 3) << run.dumps[0]["events"].dump();
}
