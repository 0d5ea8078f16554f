/*
 * Turns a path such as "Menu/Play" into one object of the engine's trees, or into an error text.
 * The path is split into names; one name is searched for through the whole of every tree, several
 * are followed level by level from the top objects. If more than one object matches, being shown
 * decides between them.
 */
#include "app/ObjectPath.hpp"

#include <algorithm>
#include <vector>

#include "platform/ui/Layout.hpp"

namespace tempo {

namespace {

using Objects = std::vector<GameObject*>;

// Empty names are kept: "a//b" gives "a", "" and "b", and an empty path gives one empty name. The
// result thus has at least one element, which the calls of front() rely on, and the caller can
// refuse the empty ones.
std::vector<std::string_view> SplitNames(std::string_view path) {
  std::vector<std::string_view> names;
  while (true) {
    const auto slash = path.find('/');
    names.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return names;
    path.remove_prefix(slash + 1);
  }
}

Objects TopObjects(const Engine& engine) {
  Objects top;
  for (const auto* list : {&engine.roots(), &engine.kept()}) {
    for (const auto& object : *list) top.push_back(object.get());
  }
  return top;
}

// A match does not stop the descent, so an object and a descendant of the same name are both
// collected, the outer one first.
void CollectNamed(GameObject& object, std::string_view name, Objects& out) {
  if (object.name() == name) out.push_back(&object);
  for (const auto& child : object.children()) CollectNamed(*child, name, out);
}

Objects MatchChain(const Engine& engine, const std::vector<std::string_view>& names) {
  Objects matches;
  for (GameObject* top : TopObjects(engine)) {
    if (top->name() == names.front()) matches.push_back(top);
  }
  // Each round replaces the matches with their children of the next name. Parents of the same name
  // are all followed, so one chain can end at several objects; once no child matches, the list
  // stays empty.
  for (std::size_t i = 1; i < names.size(); ++i) {
    Objects next;
    for (GameObject* parent : matches) {
      for (const auto& child : parent->children()) {
        if (child->name() == names[i]) next.push_back(child.get());
      }
    }
    matches.swap(next);
  }
  return matches;
}

Objects MatchAnywhere(const Engine& engine, std::string_view name) {
  Objects matches;
  for (GameObject* top : TopObjects(engine)) CollectNamed(*top, name, matches);
  return matches;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string Ambiguity(std::string_view path, const Objects& matches, std::size_t shown) {
  std::string listed;
  for (const GameObject* object : matches) {
    listed += (listed.empty() ? "" : ", ") + FullPath(*object);
  }
  return Quoted(path) + " matches " + std::to_string(matches.size()) + " objects, " +
         std::to_string(shown) + " of them shown: " + listed;
}

}  // namespace

std::string FullPath(const GameObject& object) {
  if (!object.parent()) return object.name();
  return FullPath(*object.parent()) + "/" + object.name();
}

PathLookup FindObjectAtPath(const Engine& engine, std::string_view path) {
  const auto names = SplitNames(path);
  if (std::any_of(names.begin(), names.end(), [](std::string_view n) { return n.empty(); }))
    return {nullptr, "bad path " + Quoted(path) + ": an empty name"};
  const Objects matches =
      names.size() == 1 ? MatchAnywhere(engine, names.front()) : MatchChain(engine, names);
  if (matches.empty()) return {nullptr, "no object at " + Quoted(path)};
  if (matches.size() == 1) return {matches.front(), {}};
  // The shown objects serve to break a tie; a single match is returned above even when it is
  // hidden.
  Objects shown;
  std::copy_if(matches.begin(), matches.end(), std::back_inserter(shown),
               [&](const GameObject* o) { return IsShown(engine, *o); });
  if (shown.size() == 1) return {shown.front(), {}};
  return {nullptr, Ambiguity(path, matches, shown.size())};
}

}  // namespace tempo
