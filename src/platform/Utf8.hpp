#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tempo {

// Well-formed UTF-8: no stray continuation bytes, no truncated or overlong sequences, no
// surrogate halves, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
// The characters of UTF-8 text: its bytes other than continuation bytes (a stray one of
// ill-formed text is not counted).
std::size_t CountCharacters(std::string_view bytes);
// Where the first ill-formed sequence starts, or none when all of the bytes are well-formed.
std::optional<std::size_t> FindInvalidUtf8(std::string_view bytes);
// The bytes with each ill-formed sequence (its longest start that could still have become
// well-formed, or else one byte) replaced by U+FFFD, as Unicode recommends.
std::string ReplaceInvalidUtf8(std::string_view bytes);

}  // namespace tempo
