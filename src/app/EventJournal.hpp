#pragma once

#include <string>
#include <vector>

#include "platform/Engine.hpp"

namespace tempo {

// What happened since the last dump, in order: screen loads, log lines, writes of the settings
// file and the sound manager's plays, stops and fades, as the dump's "events" list writes them.
class EventJournal {
 public:
  explicit EventJournal(Engine& engine);
  ~EventJournal();
  EventJournal(const EventJournal&) = delete;
  EventJournal& operator=(const EventJournal&) = delete;

  void Record(std::string event) { events_.push_back(std::move(event)); }
  std::vector<std::string> Take();

 private:
  Engine& engine_;
  int sink_;
  int saveListener_;
  int soundListener_;
  std::vector<std::string> events_;
};

}  // namespace tempo
