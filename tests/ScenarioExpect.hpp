#pragma once

// The expectations that a scenario script writes in the comment of each dump,
// `# expect: PATH OP VALUE; ...`, and their check against the dumps of a run. PATH is a dotted
// path into the dump (a number steps into a list), OP one of = > < has once lacks
// (docs/automation.md).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FileText.hpp"
#include "platform/Json.hpp"

namespace scenario {

inline std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// One clause of an expectation: "play.nowAnim = C", "play.nowEngery > 250", "events has X",
// "events once X" (X exactly once in the list).
struct Clause {
  std::string path, op, value;
};

inline std::optional<Clause> ParseClause(const std::string& text) {
  for (const char* op : {" has ", " once ", " lacks ", " = ", " > ", " < "}) {
    const auto at = text.find(op);
    if (at != std::string::npos) {
      return Clause{Trim(text.substr(0, at)), Trim(op), Trim(text.substr(at + std::strlen(op)))};
    }
  }
  return std::nullopt;
}

// The expectations of each dump line of a scenario, in order (an empty list for a dump without).
inline std::vector<std::vector<std::string>> ExpectationsOf(const std::string& script) {
  std::vector<std::vector<std::string>> dumps;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    const auto hash = line.find('#');
    if (Trim(line.substr(0, hash)) != "dump") continue;
    std::vector<std::string> clauses;
    const std::string comment = hash == std::string::npos ? "" : Trim(line.substr(hash + 1));
    if (comment.rfind("expect:", 0) == 0) {
      std::istringstream parts(comment.substr(7));
      for (std::string part; std::getline(parts, part, ';');) clauses.push_back(Trim(part));
    }
    dumps.push_back(clauses);
  }
  return dumps;
}

inline const tempo::Json* Find(const tempo::Json& dump, const std::string& path) {
  const tempo::Json* node = &dump;
  std::istringstream keys(path);
  for (std::string key; std::getline(keys, key, '.');) {
    if (node->is_array()) {
      // An index into a list: "channels.SE.0.volume".
      const bool digits = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
      if (!digits || std::stoul(key) >= node->size()) return nullptr;
      node = &(*node)[std::stoul(key)];
      continue;
    }
    if (!node->is_object() || !node->contains(key)) return nullptr;
    node = &(*node)[key];
  }
  return node;
}

// A value as written in a clause: JSON where it reads as JSON, a text otherwise.
inline tempo::Json ValueOf(const std::string& text) {
  tempo::Json value = tempo::Json::parse(text, nullptr, false);
  return value.is_discarded() ? tempo::Json(text) : value;
}

inline void Check(const tempo::Json& dump, const std::string& text) {
  SCOPED_TRACE(text);
  const std::optional<Clause> clause = ParseClause(text);
  ASSERT_TRUE(clause) << "not a clause";
  const tempo::Json* actual = Find(dump, clause->path);
  ASSERT_NE(actual, nullptr) << "no " << clause->path << " in the dump";
  const tempo::Json expected = ValueOf(clause->value);
  if (clause->op == "=") {
    EXPECT_EQ(*actual, expected);
  } else if (clause->op == ">" || clause->op == "<") {
    ASSERT_TRUE(actual->is_number() && expected.is_number()) << *actual;
    const float a = actual->get<float>(), e = expected.get<float>();
    if (clause->op == ">") {
      EXPECT_GT(a, e);
    } else {
      EXPECT_LT(a, e);
    }
  } else {
    ASSERT_TRUE(actual->is_array()) << *actual;
    const auto found = std::count(actual->begin(), actual->end(), tempo::Json(clause->value));
    if (clause->op == "once") {
      EXPECT_EQ(found, 1) << *actual;
    } else {
      EXPECT_EQ(found > 0, clause->op == "has") << *actual;
    }
  }
}

// Checks every dump of a run against the expectations of its scenario, in order: as many dumps
// as the scenario has, none without an expectation.
inline void CheckDumps(const std::string& script, const std::vector<tempo::Json>& dumps) {
  const std::vector<std::vector<std::string>> expectations = ExpectationsOf(script);
  ASSERT_FALSE(expectations.empty()) << "no dump in the scenario";
  ASSERT_EQ(dumps.size(), expectations.size());
  for (std::size_t i = 0; i < dumps.size(); ++i) {
    SCOPED_TRACE("dump " + std::to_string(i + 1) + " at " + dumps[i]["time"].dump() + " s");
    ASSERT_FALSE(expectations[i].empty()) << "a dump without expectations";
    for (const std::string& clause : expectations[i]) Check(dumps[i], clause);
  }
}

}  // namespace scenario
