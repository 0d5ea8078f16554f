#pragma once

// What the play screen's test files share: a data directory of each test's own, the events of a
// run, and the check that the screen started.

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace playtest {

inline std::filesystem::path DataDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string("play-") + test->name() + "-" + std::to_string(::getpid());
  std::replace(name.begin(), name.end(), '/', '_');
  return std::filesystem::path(TEMPO_TEST_DATA_DIR) / name;
}

inline long CountOf(const std::vector<std::string>& events, const std::string& event) {
  return std::count(events.begin(), events.end(), event);
}

inline bool Has(const std::vector<std::string>& events, const std::string& event) {
  return CountOf(events, event) > 0;
}

inline std::string Join(const std::vector<std::string>& events) {
  std::string text;
  for (const std::string& e : events) text += (text.empty() ? "" : ", ") + e;
  return text;
}

}  // namespace playtest

#define ASSERT_STARTED(screen) ASSERT_TRUE((screen).started) << (screen).loadError.value_or("")
