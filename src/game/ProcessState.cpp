#include "game/ProcessState.hpp"

#include <vector>

namespace {

// Built on first use: the pieces register while the statics of the process are initialized.
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}

}  // namespace

void process_state::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void ResetGameState() {
  for (const auto& reset : Resets()) reset();
}
