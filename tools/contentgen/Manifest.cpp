/*
 * Turns the three lists of a Manifest into one JSON document and writes it in a single pass,
 * changing nothing in the object. The ordered JSON type keeps keys as inserted, and each list
 * starts as an explicit array, so an empty one is saved as [].
 */
#include "Manifest.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

namespace contentgen {

namespace {
// Levels rounded to 1/1000 so that the file reads well.
double Rounded(float value) {
  // The double result matters: 0.70794 becomes 0.708, while a float 0.708 widened to double would
  // print a long tail of digits.
  return std::round(value * 1000.0) / 1000.0;
}
}  // namespace

bool Manifest::Save(const std::filesystem::path& file) const {
  nlohmann::ordered_json json;
  json["pictures"] = nlohmann::ordered_json::array();
  for (const PictureEntry& p : pictures_)
    json["pictures"].push_back({{"file", p.file},
                                {"width", p.width},
                                {"height", p.height},
                                {"language", p.language},
                                {"shows", p.shows}});
  json["sounds"] = nlohmann::ordered_json::array();
  for (const SoundEntry& s : sounds_)
    json["sounds"].push_back({{"id", s.id},
                              {"file", s.file},
                              {"style", s.style},
                              {"loop", s.loop},
                              {"sampleRate", s.sampleRate},
                              {"samples", s.samples},
                              {"peak", Rounded(s.peak)},
                              {"rms", Rounded(s.rms)},
                              {"shows", s.shows}});
  json["rigs"] = nlohmann::ordered_json::array();
  for (const RigEntry& r : rigs_)
    json["rigs"].push_back({{"file", r.file}, {"animations", r.animations}, {"shows", r.shows}});
  std::ofstream out(file, std::ios::binary);
  out << json.dump(1) << '\n';
  // False if the file couldn't be opened, for instance because its folder is missing.
  return static_cast<bool>(out);
}

}  // namespace contentgen
