/*
 * Records paint calls as a list of commands, so that a picture can be compared with another and
 * drawn again in part. Begin empties the list for an output size, the paint calls append to it,
 * ChangedAreas finds the rectangles where two lists differ, and Replay sends the commands on to
 * the SdlPainter, whole or within one area. Texts, vertices and indices lie in pools shared by the
 * list's commands, which hold only offsets and counts into them. Each command also carries the
 * pixels it may touch, and both the comparison and the partial replay rely on these bounds being
 * large enough.
 */
#include "backends/sdl/DrawList.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "backends/sdl/SdlPainter.hpp"

namespace tempo {

namespace {

// Filtering may reach a pixel beyond a stretched picture's edge, and rounding another.
constexpr int kMargin = 2;
// More separate areas than this are drawn as one around them all: each area replays the list.
constexpr std::size_t kMostAreas = 8;
// With more changes than this, Merge does not try pairs at all.
constexpr std::size_t kMostAreasToJoin = 64;

// The whole pixels around a rectangle given in either orientation, with the margin.
SDL_Rect Around(float x, float y, float width, float height) {
  // A negative side means the rectangle runs the other way: x 100 with width -30 becomes x 70 with
  // width 30.
  if (width < 0) {
    x += width;
    width = -width;
  }
  if (height < 0) {
    y += height;
    height = -height;
  }
  // Far beyond any output: kept finite, and the clamp below does the rest.
  static constexpr float kFar = 1 << 24;
  // Casting a float that does not fit an int is undefined, so the value is limited first.
  const auto side = [](float v) { return static_cast<int>(std::clamp(v, -kFar, kFar)); };
  // Rounds outwards, then adds the margin: x 10.4 with width 5 covers 10.4 to 15.4, which becomes
  // 8 to 18.
  const int left = side(std::floor(x)) - kMargin;
  const int top = side(std::floor(y)) - kMargin;
  const int right = side(std::ceil(x + width)) + kMargin;
  const int bottom = side(std::ceil(y + height)) + kMargin;
  return {left, top, right - left, bottom - top};
}

// A rectangle wholly outside the output becomes all zero, the same as that of a command that
// touches nothing.
SDL_Rect Within(const SDL_Rect& rect, Size output) {
  const SDL_Rect whole{0, 0, output.width, output.height};
  SDL_Rect inside{};
  if (!SDL_IntersectRect(&rect, &whole, &inside)) return {};
  return inside;
}

// Rectangles that only share an edge do not meet. The all-zero rectangle meets no area inside the
// output either, because b.x < 0 fails for it, so Replay passes over commands with empty bounds.
bool Meets(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

long AreaOf(const SDL_Rect& r) {
  return static_cast<long>(r.w) * r.h;
}

// Replaces the areas from `from` on by the one rectangle around them; those before it stay as they
// are. There must be at least one from there on, as the first is read at once.
void JoinAll(std::vector<SDL_Rect>& areas, std::size_t from) {
  SDL_Rect all = areas[from];
  for (std::size_t i = from + 1; i < areas.size(); ++i) SDL_UnionRect(&all, &areas[i], &all);
  areas.resize(from);
  areas.push_back(all);
}

// Joins rectangles that overlap, or whose union costs little more than the two, until none do.
// Many changes at once (a whole list scrolled) are one area: joining pairs would take long.
void Merge(std::vector<SDL_Rect>& areas, std::size_t from) {
  if (areas.size() - from > kMostAreasToJoin) return JoinAll(areas, from);
  // Each join starts the search over, because the grown rectangle may now overlap one that was
  // already passed. It ends, since a join leaves one area fewer.
  bool joined = true;
  while (joined) {
    joined = false;
    for (std::size_t i = from; i < areas.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < areas.size() && !joined; ++j) {
        SDL_Rect both;
        SDL_UnionRect(&areas[i], &areas[j], &both);
        // Two 10 x 10 squares side by side have a union of 200 pixels, no more than their sum, and
        // are joined; with a gap of one pixel it is 210 and they stay apart. Overlapping ones are
        // joined whatever the union costs, or the shared pixels would be drawn twice.
        if (Meets(areas[i], areas[j]) || AreaOf(both) <= AreaOf(areas[i]) + AreaOf(areas[j])) {
          areas[i] = both;
          areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
      }
    }
  }
  if (areas.size() - from > kMostAreas) JoinAll(areas, from);
}

// Exact comparison of floats is meant here: a picture counts as unchanged only if its numbers are
// the same.
bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool SameColor(const Color& a, const Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameVertex(const PaintVertex& a, const PaintVertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x &&
         a.uv.y == b.uv.y && SameColor(a.color, b.color);
}

}  // namespace

DrawList::DrawList(SdlPainter& painter) : painter_(painter) {}

// Comes before the paint calls of a new picture, because their bounds are cut to this output.
// Spans recorded earlier mean nothing afterwards.
void DrawList::Begin(Size output) {
  output_ = output;
  commands_.clear();
  chars_.clear();
  vertices_.clear();
  indices_.clear();
}

// Gives an offset and not a pointer, since the pool may move its characters when it grows.
DrawList::Span DrawList::Keep(std::string_view text) {
  const Span span{static_cast<std::uint32_t>(chars_.size()),
                  static_cast<std::uint32_t>(text.size())};
  chars_.append(text);
  return span;
}

// The view holds only until the pool changes, that is, until the next Keep or Begin.
std::string_view DrawList::View(Span span) const {
  return std::string_view(chars_).substr(span.at, span.count);
}

// A command that touches nothing (an empty text, no vertices) has empty bounds: it never makes
// an area to draw again, and drawing it within one would draw nothing.
void DrawList::Add(Command command, const Rect& touched) {
  // Both sides must be zero. An upright line of width 0 and height 40 is still drawn for, and the
  // margin makes its bounds at least 4 pixels wide.
  const bool touchesNothing = touched.width == 0 && touched.height == 0;
  command.bounds =
      touchesNothing ? SDL_Rect{}
                     : Within(Around(touched.x, touched.y, touched.width, touched.height), output_);
  commands_.push_back(command);
}

// --- recording

void DrawList::Clear(Color color) {
  // The bounds are the whole output, so a new clear colour redraws everything, and a partial
  // replay always includes the clear.
  Command command;
  command.kind = Kind::Clear;
  command.color = color;
  Add(command, {0, 0, static_cast<float>(output_.width), static_cast<float>(output_.height)});
}

void DrawList::DrawImage(std::string_view sprite, const Rect& pixels, Color tint) {
  Command command;
  command.kind = Kind::Image;
  command.rect = pixels;
  command.color = tint;
  command.name = Keep(sprite);
  Add(command, pixels);
}

void DrawList::DrawText(std::string_view utf8, const Rect& pixels, const TextStyle& style) {
  Command command;
  command.kind = Kind::Text;
  command.rect = pixels;
  command.style = style;
  // The caller's language text may be gone by the time of the replay, so it goes into the pool
  // like the text itself, and Draw puts it back.
  command.style.language = {};
  command.name = Keep(utf8);
  command.language = Keep(style.language);
  // The bounds come from the painter's own measure of the text, not from the rectangle it was
  // given.
  Add(command, painter_.TextBounds(utf8, pixels, style));
}

void DrawList::DrawTriangles(std::string_view sprite, std::span<const PaintVertex> vertices,
                             std::span<const int> indices) {
  Command command;
  command.kind = Kind::Triangles;
  command.name = Keep(sprite);
  // The span is noted before the pool grows, so it starts where this command's vertices are about
  // to go.
  command.vertices = {static_cast<std::uint32_t>(vertices_.size()),
                      static_cast<std::uint32_t>(vertices.size())};
  command.indices = {static_cast<std::uint32_t>(indices_.size()),
                     static_cast<std::uint32_t>(indices.size())};
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  // Indices are stored as given: they count from this command's first vertex, not from the start
  // of the pool.
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  Rect touched{0, 0, 0, 0};
  // The box goes around all the vertices given, whether an index uses them or not.
  if (!vertices.empty()) {
    float left = vertices[0].position.x, right = left;
    float top = vertices[0].position.y, bottom = top;
    for (const PaintVertex& v : vertices) {
      left = std::min(left, v.position.x);
      right = std::max(right, v.position.x);
      top = std::min(top, v.position.y);
      bottom = std::max(bottom, v.position.y);
    }
    touched = {left, top, right - left, bottom - top};
  }
  Add(command, touched);
}

std::optional<Size> DrawList::PictureSize(std::string_view sprite) {
  return painter_.PictureSize(sprite);
}

// --- comparing

bool DrawList::Same(const Command& mine, const DrawList& other, const Command& theirs) const {
  // Names are compared by their characters, as the same name may lie at different offsets in the
  // two pools.
  if (mine.kind != theirs.kind || View(mine.name) != other.View(theirs.name)) return false;
  switch (mine.kind) {
    case Kind::Clear:
      return SameColor(mine.color, theirs.color);
    case Kind::Image:
      return SameRect(mine.rect, theirs.rect) && SameColor(mine.color, theirs.color);
    case Kind::Text: {
      // Compared field by field. A field added to TextStyle has to be added here too, or a change
      // in it alone would not be drawn.
      const TextStyle& a = mine.style;
      const TextStyle& b = theirs.style;
      return SameRect(mine.rect, theirs.rect) && a.pixelHeight == b.pixelHeight &&
             SameColor(a.color, b.color) && a.align == b.align && a.oneLine == b.oneLine &&
             a.caret == b.caret && View(mine.language) == other.View(theirs.language);
    }
    case Kind::Triangles: {
      if (mine.vertices.count != theirs.vertices.count ||
          mine.indices.count != theirs.indices.count)
        return false;
      const auto* va = vertices_.data() + mine.vertices.at;
      const auto* vb = other.vertices_.data() + theirs.vertices.at;
      for (std::uint32_t i = 0; i < mine.vertices.count; ++i) {
        if (!SameVertex(va[i], vb[i])) return false;
      }
      // With no indices the pools may be empty and their pointers null, which memcmp does not
      // allow even for a length of 0.
      return mine.indices.count == 0 || std::memcmp(indices_.data() + mine.indices.at,
                                                    other.indices_.data() + theirs.indices.at,
                                                    mine.indices.count * sizeof(int)) == 0;
    }
  }
  return false;
}

// The lists are compared from both ends: what they share at the start and at the end is the
// same picture there. In between, commands are compared pairwise when both lists have as many
// (something moved or changed colour), else all of them count (something came or went).
void DrawList::ChangedAreas(const DrawList& before, std::vector<SDL_Rect>& areas) const {
  // New areas are appended behind what the caller already holds, and merging begins at this point.
  const std::size_t from = areas.size();
  // The bounds in the two lists were cut to different outputs, so the whole new output is drawn.
  if (output_ != before.output_) {
    areas.push_back({0, 0, output_.width, output_.height});
    return;
  }
  const std::size_t mine = commands_.size();
  const std::size_t theirs = before.commands_.size();
  std::size_t start = 0;
  while (start < mine && start < theirs && Same(commands_[start], before, before.commands_[start]))
    ++start;
  std::size_t end = 0;
  // The limits keep a command from being counted at both ends. From A B C to A C, `start` and
  // `end` are both 1, so only B of the older list is left and its bounds are the area. From A A A
  // to A A, `start` is 2 and nothing is left to match at the end, so the third A counts.
  while (end < mine - start && end < theirs - start &&
         Same(commands_[mine - 1 - end], before, before.commands_[theirs - 1 - end]))
    ++end;
  const bool pairwise = mine == theirs;
  for (std::size_t i = start; i < mine - end; ++i) {
    if (pairwise && Same(commands_[i], before, before.commands_[i])) continue;
    areas.push_back(commands_[i].bounds);
    // Where the thing was must be drawn again as well as where it is now, or its old picture would
    // stay behind.
    if (pairwise) areas.push_back(before.commands_[i].bounds);
  }
  if (!pairwise) {
    for (std::size_t i = start; i < theirs - end; ++i) areas.push_back(before.commands_[i].bounds);
  }
  std::erase_if(areas, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
  if (areas.size() > from) Merge(areas, from);
}

// --- drawing

void DrawList::Replay(std::optional<SDL_Rect> area) const {
  // The bounds only choose which commands to send; the clip is what keeps their drawing inside the
  // area.
  painter_.SetClip(area);
  for (const Command& command : commands_) {
    // Unchanged commands that meet the area are drawn too, in recorded order, because the area is
    // built up again from the clear.
    if (!area || Meets(command.bounds, *area)) Draw(command, area);
  }
  // Lifted again so that later drawing by the same painter is not cut to this area.
  painter_.SetClip(std::nullopt);
}

void DrawList::Draw(const Command& command, const std::optional<SDL_Rect>& area) const {
  switch (command.kind) {
    case Kind::Clear:
      // A clear ignores the clip: within an area, the area is filled instead.
      if (area) return painter_.FillArea(*area, command.color);
      return painter_.Clear(command.color);
    case Kind::Image:
      return painter_.DrawImage(View(command.name), command.rect, command.color);
    case Kind::Text: {
      // Works on a copy, whose language is pointed at the pool as it is now.
      TextStyle style = command.style;
      style.language = View(command.language);
      return painter_.DrawText(View(command.name), command.rect, style);
    }
    case Kind::Triangles:
      // The vertex span starts at this command's own first vertex, which is what its stored
      // indices count from.
      return painter_.DrawTriangles(
          View(command.name),
          std::span<const PaintVertex>(vertices_.data() + command.vertices.at,
                                       command.vertices.count),
          std::span<const int>(indices_.data() + command.indices.at, command.indices.count));
  }
}

}  // namespace tempo
