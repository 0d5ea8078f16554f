#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace tempo {

// The values used most lately, at most `maxValues` of them and `maxCost` in all (each value's
// cost is what the caller says it holds: its bytes, say). A value added when either would be
// exceeded first drops those used longest ago. A value is found by its hash and a test of the
// caller's, so that a lookup builds no key; the few dozen values a cache keeps are scanned
// faster than a map is searched.
template <class Value>
class RecentlyUsedCache {
 public:
  explicit RecentlyUsedCache(std::size_t maxValues,
                             std::size_t maxCost = std::numeric_limits<std::size_t>::max())
      : maxValues_(maxValues), maxCost_(maxCost) {}

  // The kept value of that hash that `matches` accepts, from now on the one used last; nullptr
  // when there is none.
  template <class Matches>
  Value* Find(std::size_t hash, Matches&& matches) {
    for (Slot& slot : slots_) {
      if (slot.hash == hash && matches(std::as_const(slot.value))) {
        slot.lastUse = ++uses_;
        return &slot.value;
      }
    }
    return nullptr;
  }

  // Whether a value of that cost can be kept at all, the cache emptied for it.
  bool Fits(std::size_t cost) const { return cost <= maxCost_; }

  // Drops the values used longest ago until a value of that cost can be added beside the rest;
  // for a caller that frees their memory before it makes the new value.
  void MakeRoom(std::size_t cost) {
    while (!slots_.empty() && (slots_.size() >= maxValues_ || cost_ + cost > maxCost_))
      DropOldest();
  }

  // Keeps the value as the one used last, room made for it first. The cache never holds more
  // than its reserve of values, so the value stays at its address until the next Add.
  Value& Add(std::size_t hash, Value value, std::size_t cost = 0) {
    MakeRoom(cost);
    if (slots_.capacity() < maxValues_) slots_.reserve(maxValues_);
    cost_ += cost;
    return slots_.emplace_back(Slot{hash, cost, ++uses_, std::move(value)}).value;
  }

  std::size_t size() const { return slots_.size(); }
  // The sum of the kept values' costs.
  std::size_t cost() const { return cost_; }

 private:
  struct Slot {
    std::size_t hash;
    std::size_t cost;
    std::uint64_t lastUse;
    Value value;
  };

  void DropOldest() {
    const auto oldest =
        std::min_element(slots_.begin(), slots_.end(),
                         [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; });
    cost_ -= oldest->cost;
    if (oldest != slots_.end() - 1) *oldest = std::move(slots_.back());
    slots_.pop_back();
  }

  std::size_t maxValues_;
  std::size_t maxCost_;
  std::vector<Slot> slots_;
  std::size_t cost_ = 0;
  std::uint64_t uses_ = 0;
};

}  // namespace tempo
