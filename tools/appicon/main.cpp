// tempo_appicon CONTENT_DIR RIG SIDE OUTPUT_PNG: the game's icon, a character's face as the play
// screen shows it at rest (the head with the parts on its own bones that are not scaled to
// nothing), drawn from the built content's pictures and rig and scaled to SIDE x SIDE pixels.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

struct SurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

struct Point {
  float x = 0, y = 0;
};

struct Piece {
  std::string sprite;
  Point centre;  // from the head picture's centre, y up as in the rig
  Point size;
  int order = 0;
};

Surface NewCanvas(int width, int height) {
  Surface canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (canvas) SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
  return canvas;
}

Point Pair(const Json& value) {
  return {value.at(0).get<float>(), value.at(1).get<float>()};
}

bool Inside(const Piece& piece, Point area) {
  return 2 * std::abs(piece.centre.x) + piece.size.x <= area.x &&
         2 * std::abs(piece.centre.y) + piece.size.y <= area.y;
}

// The head picture first, then what its own bones show at rest inside it (the eyes and the
// mouth, not a ponytail that hangs out of it), placed around the head picture's centre.
std::vector<Piece> FacePieces(const Json& rig) {
  std::map<std::string, Json> bones;
  for (const Json& bone : rig.at("bones")) bones[bone.at("name")] = bone;
  std::vector<Piece> head, face;
  for (const Json& part : rig.at("parts")) {
    const Json& bone = bones.at(part.at("bone"));
    const bool onHead = bone.at("name") == "head";
    if (!onHead && bone.value("parent", "") != "head") continue;
    const Point scale = Pair(bone.at("scale"));
    if (scale.x == 0 || scale.y == 0) continue;  // a face part that is switched off
    const Point offset = Pair(part.at("offset"));
    const Point at = onHead ? Point{} : Pair(bone.at("position"));
    (onHead ? head : face)
        .push_back({part.at("sprite"),
                    {at.x + offset.x, at.y + offset.y},
                    Pair(part.at("size")),
                    part.value("order", 0)});
  }
  if (head.size() != 1) return {};
  const Piece base = head.front();
  std::vector<Piece> pieces{{base.sprite, {}, base.size, base.order}};
  std::stable_sort(face.begin(), face.end(),
                   [](const Piece& a, const Piece& b) { return a.order < b.order; });
  for (Piece piece : face) {
    piece.centre = {piece.centre.x - base.centre.x, piece.centre.y - base.centre.y};
    if (Inside(piece, base.size)) pieces.push_back(piece);
  }
  return pieces;
}

bool Draw(SDL_Surface* canvas, const std::filesystem::path& pictures, const Piece& piece) {
  const std::filesystem::path file = pictures / (piece.sprite + ".png");
  Surface loaded(IMG_Load(file.c_str()));
  if (!loaded) {
    std::fprintf(stderr, "appicon: %s: %s\n", file.c_str(), IMG_GetError());
    return false;
  }
  SDL_SetSurfaceBlendMode(loaded.get(), SDL_BLENDMODE_BLEND);
  SDL_Rect to{static_cast<int>(canvas->w / 2.f + piece.centre.x - piece.size.x / 2),
              static_cast<int>(canvas->h / 2.f - piece.centre.y - piece.size.y / 2),
              static_cast<int>(piece.size.x), static_cast<int>(piece.size.y)};
  return SDL_BlitScaled(loaded.get(), nullptr, canvas, &to) == 0;
}

int MakeIcon(const std::filesystem::path& content, const std::string& rigName, int side,
             const std::filesystem::path& out) {
  std::ifstream file(content / "rigs" / (rigName + ".json"));
  const Json rig = Json::parse(file, nullptr, false);
  if (rig.is_discarded()) {
    std::fprintf(stderr, "appicon: no readable rig %s in %s\n", rigName.c_str(), content.c_str());
    return 1;
  }
  const std::vector<Piece> pieces = FacePieces(rig);
  if (pieces.empty()) {
    std::fprintf(stderr, "appicon: the rig %s has not one head part\n", rigName.c_str());
    return 1;
  }
  const Point head = pieces.front().size;
  Surface face = NewCanvas(static_cast<int>(head.x), static_cast<int>(head.y));
  Surface icon = NewCanvas(side, side);
  if (!face || !icon) return 1;
  for (const Piece& piece : pieces) {
    if (!Draw(face.get(), content / "pictures", piece)) return 1;
  }
  std::filesystem::create_directories(out.parent_path());
  if (SDL_SoftStretchLinear(face.get(), nullptr, icon.get(), nullptr) != 0 ||
      IMG_SavePNG(icon.get(), out.c_str()) != 0) {
    std::fprintf(stderr, "appicon: %s: %s\n", out.c_str(), SDL_GetError());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s CONTENT_DIR RIG SIDE OUTPUT_PNG\n", argv[0]);
    return 2;
  }
  const int side = std::atoi(argv[3]);
  if (side < 16 || side > 1024) {
    std::fprintf(stderr, "appicon: a side of 16 to 1024 pixels, not %s\n", argv[3]);
    return 2;
  }
  const int status = MakeIcon(argv[1], argv[2], side, argv[4]);
  SDL_Quit();
  return status;
}
