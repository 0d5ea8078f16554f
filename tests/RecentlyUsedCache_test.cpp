// The cache of the painter's rendered texts and stretched pictures: what it keeps, what it
// drops first, and that a lookup finds only what was asked for.

#include "platform/RecentlyUsedCache.hpp"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Cache = tempo::RecentlyUsedCache<std::string>;

// Found by the text itself, with its length as the hash, so that texts of one length collide.
const std::string* Find(Cache& cache, const std::string& text) {
  return cache.Find(text.size(), [&](const std::string& kept) { return kept == text; });
}

void Add(Cache& cache, const std::string& text, std::size_t cost = 0) {
  cache.Add(text.size(), text, cost);
}

std::vector<std::string> Kept(Cache& cache, const std::vector<std::string>& candidates) {
  std::vector<std::string> kept;
  for (const std::string& text : candidates) {
    if (Find(cache, text)) kept.push_back(text);
  }
  return kept;
}

TEST(RecentlyUsedCache, AFullCacheDropsTheValueUsedLongestAgo) {
  Cache cache(3);
  Add(cache, "a");
  Add(cache, "bb");
  Add(cache, "ccc");
  ASSERT_NE(Find(cache, "a"), nullptr);  // "a" is now the one used last, "bb" the oldest
  Add(cache, "dddd");
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(Find(cache, "bb"), nullptr);
  Add(cache, "eeeee");  // then "ccc" is the oldest
  EXPECT_EQ(Kept(cache, {"a", "bb", "ccc", "dddd", "eeeee"}),
            (std::vector<std::string>{"a", "dddd", "eeeee"}));
}

TEST(RecentlyUsedCache, ALookupNeedsTheHashAndTheCallersMatch) {
  Cache cache(8);
  Add(cache, "ab");
  Add(cache, "cd");  // the same hash as "ab"
  const std::string* found = Find(cache, "cd");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, "cd");
  EXPECT_EQ(Find(cache, "ef"), nullptr);
  // The right value under another hash is not found.
  EXPECT_EQ(cache.Find(7, [](const std::string& kept) { return kept == "ab"; }), nullptr);
}

TEST(RecentlyUsedCache, TheCostBoundDropsAsManyOldValuesAsTheNewOneNeeds) {
  struct Case {
    std::size_t newCost;
    std::vector<std::string> kept;  // of "a" (cost 4), "bb" (3), "ccc" (2), after the new one
  };
  const std::vector<Case> cases = {
      {1, {"a", "bb", "ccc"}},  // 9 + 1 fits in 10
      {2, {"bb", "ccc"}},       // 9 + 2 does not: "a" goes
      {5, {"bb", "ccc"}},       // 5 + 5 fits once "a" is gone
      {6, {"ccc"}},             // 2 + 6 fits once "bb" is gone too
      {9, {}},
  };
  for (const Case& c : cases) {
    Cache cache(8, 10);
    Add(cache, "a", 4);
    Add(cache, "bb", 3);
    Add(cache, "ccc", 2);
    Add(cache, "new", c.newCost);
    std::vector<std::string> expected = c.kept;
    expected.push_back("new");
    EXPECT_EQ(Kept(cache, {"a", "bb", "ccc", "new"}), expected) << c.newCost;
    std::size_t cost = c.newCost;
    for (const std::string& text : c.kept) cost += text == "a" ? 4 : text == "bb" ? 3 : 2;
    EXPECT_EQ(cache.cost(), cost) << c.newCost;
  }
  const Cache cache(8, 10);
  EXPECT_TRUE(cache.Fits(10));
  EXPECT_FALSE(cache.Fits(11));
}

// The painter frees the oldest textures before it makes the one that needs their room.
TEST(RecentlyUsedCache, MakeRoomFreesTheOldValuesBeforeTheNewOneIsMade) {
  tempo::RecentlyUsedCache<std::shared_ptr<int>> cache(2, 100);
  const auto first = std::make_shared<int>(1);
  const auto second = std::make_shared<int>(2);
  cache.Add(1, first, 60);
  cache.Add(2, second, 30);
  cache.MakeRoom(50);
  EXPECT_EQ(first.use_count(), 1);  // dropped: 60 + 30 + 50 is over 100
  EXPECT_EQ(second.use_count(), 2);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.cost(), 30u);
  cache.Add(3, std::make_shared<int>(3), 50);
  EXPECT_EQ(second.use_count(), 2);  // room was made already: nothing more goes
  EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
