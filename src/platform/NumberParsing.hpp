#pragma once

#include <optional>
#include <string_view>

namespace tempo {

// A 32-bit float from text, as C#'s float.Parse reads it with the invariant culture: leading and
// trailing white space, a leading sign, digits with ',' group separators before the decimal
// point, a '.' decimal point, an exponent, "Infinity" and "NaN" in any letter case. Too large a
// value gives an infinity and too small a zero, as .NET does since 3.0. None when the text is
// not such a number (empty text included).
std::optional<float> ParseFloatInvariant(std::string_view text);

}  // namespace tempo
