#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.hpp"

namespace tempo {

// JSON with 32-bit floats, so that a float is written in the shortest form that reads back to
// the same value (0.8, not 0.800000011920929), and with keys in the order they were added.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// How deep content files may nest arrays and objects. Copying, walking and building from a
// parsed document recurse once a level (a screen's objects twice: an object, its children
// list), so deeper files are refused before they are parsed; the game's own go about 12 deep.
inline constexpr int kMaxJsonDepth = 256;

// Parses JSON text for a loader, in time linear in its length. Text nested deeper than
// kMaxJsonDepth is refused with the line and column where it goes too deep; malformed text with
// what the parser says and where. A key that comes twice in one object is refused too: the
// object would keep only one of the two without a word.
Result<Json> ParseJson(std::string_view text);

// Where the text first opens more than maxDepth arrays and objects at once, as
// "line L, column C", or empty when it never does. Brackets inside strings do not count.
std::string FindExcessNesting(std::string_view text, int maxDepth);

// Replaces the ill-formed UTF-8 of every string in the document, keys included, with U+FFFD,
// so that writing it cannot fail on text from outside (a file name, typed text).
void MakeStringsValidUtf8(Json& json);

}  // namespace tempo
