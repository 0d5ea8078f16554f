#pragma once

#include <cstdint>
#include <string_view>

// Which of the fixed window sizes the window has.
enum class AspectType : std::int32_t { Large = 0, Normal = 1, Small = 2, Other = 99 };

constexpr std::string_view AspectTypeName(AspectType type) {
  switch (type) {
    case AspectType::Large:
      return "Large";
    case AspectType::Normal:
      return "Normal";
    case AspectType::Small:
      return "Small";
    case AspectType::Other:
      return "Other";
  }
  return "?";
}
