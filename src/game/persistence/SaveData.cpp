#include "game/persistence/SaveData.hpp"

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/Result.hpp"

namespace {

// The one list of the record's fields, for writing and reading alike.
template <class Record, class Visit>
void ForEachField(Record& data, Visit&& visit) {
  visit("selectLang", data.selectLang);
  visit("isViewManual", data.isViewManual);
  visit("bgmVolumeRate", data.bgmVolumeRate);
  visit("seVolumeRate", data.seVolumeRate);
  visit("voiceVolumeRate", data.voiceVolumeRate);
  visit("selfGainRate", data.selfGainRate);
  visit("autoGainRate", data.autoGainRate);
  visit("bootCount", data.bootCount);
  visit("scene1FinishCount", data.scene1FinishCount);
  visit("scene2FinishCount", data.scene2FinishCount);
  visit("scene3FinishCount", data.scene3FinishCount);
}

// Each returns whether the value had the field's type, and sets the field only then.
bool ReadValue(const tempo::Json& value, std::string& field) {
  if (!value.is_string()) return false;
  field = value.get<std::string>();
  return true;
}

bool ReadValue(const tempo::Json& value, bool& field) {
  if (!value.is_boolean()) return false;
  field = value.get<bool>();
  return true;
}

// The record's floats are all rates, kept as written (a rate written as 1 is as good as 1.0),
// also beyond 0..1: a player or a tester may set an auto gain of 2 or a volume of 1.2 on purpose,
// and the mixer clamps volumes where they reach it. Only values that would break the game are
// refused, by PlayableRate.
bool ReadValue(const tempo::Json& value, float& field) {
  if (!value.is_number()) return false;
  field = value.get<float>();
  return true;
}

// A drag adds gain rate + 0.5 times the movement: below -0.5 the energy would fall as the player
// dances.
constexpr float kLowestGainRate = -0.5f;

bool IsGainRate(const char* key) {
  return std::strcmp(key, "selfGainRate") == 0 || std::strcmp(key, "autoGainRate") == 0;
}

// Whether the rate read for that field can be played, and if not, why.
tempo::Status PlayableRate(const char* key, float rate) {
  if (!std::isfinite(rate)) return tempo::Failure{"not a finite number"};
  if (IsGainRate(key) && rate < kLowestGainRate)
    return tempo::Failure{"below -0.5, which would drain the energy"};
  return {};
}

template <class Field>
tempo::Status PlayableValue(const char*, const Field&) {
  return {};
}

tempo::Status PlayableValue(const char* key, const float& rate) {
  return PlayableRate(key, rate);
}

// A whole number that fits: 3.5, or one beyond 32 bits, is not a count.
bool ReadValue(const tempo::Json& value, std::int32_t& field) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) return false;
  } else if (!value.is_number_integer()) {
    return false;
  }
  const std::int64_t number = value.get<std::int64_t>();
  if (number < kMin || number > kMax) return false;
  field = static_cast<std::int32_t>(number);
  return true;
}

const char* TypeWord(const std::string&) {
  return "a string";
}
const char* TypeWord(bool) {
  return "true or false";
}
const char* TypeWord(float) {
  return "a number";
}
const char* TypeWord(std::int32_t) {
  return "a 32-bit whole number";
}

// Numbers as written, since their kind is the problem; anything else by its kind, since a string
// or an array can be long.
std::string Described(const tempo::Json& value) {
  if (value.is_number()) return value.dump();
  return std::string("a JSON ") + value.type_name();
}

}  // namespace

tempo::Json SaveData::ToJson() const {
  tempo::Json object = tempo::Json::object();
  ForEachField(*this, [&](const char* key, const auto& field) { object[key] = field; });
  return object;
}

SaveData SaveData::FromJson(const tempo::Json& object, std::vector<std::string>& problems) {
  SaveData data;
  // The record starts with the defaults: a field keeps its default unless its value is good.
  ForEachField(data, [&](const char* key, auto& field) {
    const auto found = object.find(key);
    auto read = field;
    if (found == object.end()) {
      problems.push_back(std::string(key) + " is missing");
    } else if (!ReadValue(*found, read)) {
      problems.push_back(std::string(key) + " is " + Described(*found) + ", not " +
                         TypeWord(field));
    } else if (const tempo::Status playable = PlayableValue(key, read); !playable) {
      problems.push_back(std::string(key) + " is " + Described(*found) + ", " + playable.error());
    } else {
      field = std::move(read);
    }
  });
  return data;
}
