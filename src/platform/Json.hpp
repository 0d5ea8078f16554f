#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tempo {

// JSON with 32-bit floats, so that a float is written in the shortest form that reads back to
// the same value (0.8, not 0.800000011920929), and with keys in the order they were added.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

}  // namespace tempo
