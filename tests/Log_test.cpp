/*
 * Logs three lines to two sinks and detaches one before the last, so their records must differ by
 * exactly that line.
 */
#include "platform/Log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Log, SinksReceiveEveryLineInOrderUntilDetached) {
  tempo::Log log;
  std::vector<std::string> first, second;
  const tempo::ListenerId a = log.sinks().Add([&](tempo::LogLevel l, std::string_view t) {
    // Recording the level's name too checks that Warning arrives as "warn".
    first.push_back(std::string(tempo::LogLevelName(l)) + " " + std::string(t));
  });
  log.sinks().Add([&](tempo::LogLevel, std::string_view t) { second.emplace_back(t); });
  log.Debug("one");
  log.Warning("two");
  log.sinks().Remove(a);
  log.Error("three");
  EXPECT_EQ(first, (std::vector<std::string>{"debug one", "warn two"}));
  EXPECT_EQ(second, (std::vector<std::string>{"one", "two", "three"}));
}
