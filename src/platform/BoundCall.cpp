/*
 * Puts an argument kind into words.
 */
#include "platform/BoundCall.hpp"

namespace tempo {

std::string_view ArgumentKindName(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None:
      return "nothing";
    case ArgumentKind::Bool:
      return "true or false";
    case ArgumentKind::Int:
      return "a whole number";
    case ArgumentKind::Float:
      return "a number";
    case ArgumentKind::Text:
      return "a text";
  }
  // Reached only when kind holds a value outside the enumerators; each case above returns.
  return "nothing";
}

}  // namespace tempo
