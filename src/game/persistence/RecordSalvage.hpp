#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.hpp"
#include "platform/Result.hpp"

// What can still be read of a settings text that does not parse whole: a file cut short, bytes
// after the record, a value that no number can hold. The record is one flat object, so each of
// its fields stands on its own and one damaged field need not cost the others.
struct SalvagedRecord {
  // The fields read whole, with their values as JSON, in file order.
  tempo::Json fields = tempo::Json::object();
  // The keys whose values were there but could not be read; each has a line in `problems`.
  std::vector<std::string> unreadableKeys;
  // What was wrong, in file order ("bgmVolumeRate is 1e39, a number too large to read", "cut short
  // after 61 bytes", "7 bytes after the record are ignored").
  std::vector<std::string> problems;
};

// The whole fields of the text, refused when it does not even begin as a JSON object. A value
// counts only once it has ended: a string or a bracket at its closing character, a number or
// true, false, null at the character after it (at the very end of the text it may have lost
// characters).
tempo::Result<SalvagedRecord> SalvageRecord(std::string_view text);
