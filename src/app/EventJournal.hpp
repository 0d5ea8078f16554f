#pragma once

#include <string>
#include <vector>

#include "platform/Engine.hpp"
#include "platform/Listeners.hpp"

namespace tempo {

// What happened since the last dump, in order: screen loads, log lines, writes of the settings
// file and the sound manager's plays, stops and fades, as the dump's "events" list writes them.
// Its subscriptions go with it, whether the engine outlives it or not.
class EventJournal {
 public:
  explicit EventJournal(Engine& engine);
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

  void Record(std::string event) { events_.push_back(std::move(event)); }
  std::vector<std::string> Take();

 private:
  std::vector<std::string> events_;
  Lifetime life_;  // last: the handlers are dropped before the events they write to
};

}  // namespace tempo
