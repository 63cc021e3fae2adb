// Composing a hidden-object scene from its level file: the file says where each object lies and how large,
// hidden.res says which atlas cell shows it; here each object gets its turn, its tint and its cover.
#include "HiddenCompose.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

#include "HiddenObjects.h"
#include "HiddenPaint.h"
#include "Stages.h"

#ifndef MARELUNE_DATA_SOURCE
#error "the generator needs the source data folder"
#endif

namespace assetgen::hidden {

namespace {

struct Placed {
  std::string sprite;
  double x, y, scale;
};

struct SpriteCell {
  std::string texture;
  Cell cell;
};

std::string ReadSource(const std::string& relative) {
  const std::string path = std::string(MARELUNE_DATA_SOURCE) + "/" + relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Child(const std::string& element, const std::string& name) {
  const std::regex pattern("<" + name + ">\\s*([^<]*?)\\s*</" + name + ">");
  std::smatch match;
  return std::regex_search(element, match, pattern) ? match[1].str() : std::string();
}

std::vector<Placed> ReadObjects(const std::string& levelFile) {
  const std::string text = ReadSource(levelFile);
  std::map<std::string, std::string> sprites;
  const std::regex unitPattern("<unit>([\\s\\S]*?)</unit>"), objectPattern("<object>([\\s\\S]*?)</object>");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), unitPattern); it != std::sregex_iterator(); ++it)
    sprites.emplace(Child((*it)[1].str(), "id"), Child((*it)[1].str(), "sprite"));
  std::vector<Placed> placed;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), objectPattern); it != std::sregex_iterator(); ++it) {
    const std::string body = (*it)[1].str();
    const std::string scale = Child(body, "scx");
    placed.push_back({sprites[Child(body, "id")], std::stod(Child(body, "x")), std::stod(Child(body, "y")),
                      scale.empty() ? 1.0 : std::stod(scale)});
  }
  if (placed.empty()) throw std::runtime_error(levelFile + " places no objects");
  return placed;
}

struct ResourceScript {
  std::map<std::string, std::string> textureFiles;
  std::map<std::string, SpriteCell> sprites;
};

ResourceScript ReadResources() {
  const std::string text = ReadSource("Resource/hidden.res");
  ResourceScript script;
  const std::regex texture("Texture \"(\\w+)\" \\{ filename = \"([^\"]+)\"");
  const std::regex sprite("Sprite \"(\\w+)\" \\{ texture = \"(\\w+)\" rect = (\\d+),(\\d+),(\\d+),(\\d+)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), texture); it != std::sregex_iterator(); ++it)
    script.textureFiles[(*it)[1].str()] = (*it)[2].str();
  for (auto it = std::sregex_iterator(text.begin(), text.end(), sprite); it != std::sregex_iterator(); ++it)
    script.sprites[(*it)[1].str()] = {(*it)[2].str(),
                                      {std::stoi((*it)[3].str()), std::stoi((*it)[4].str()), std::stoi((*it)[5].str()),
                                       std::stoi((*it)[6].str())}};
  return script;
}

// "data\Images\Hidden\reef_objects.png" lands at <dataDir>/Images/Hidden/reef_objects.png.
std::string OutputPath(const std::string& dataDir, std::string file) {
  std::replace(file.begin(), file.end(), '\\', '/');
  if (file.rfind("data/", 0) == 0) file = file.substr(5);
  return dataDir + "/" + file;
}

// The object art a sprite shows: the part of its name after the last underscore ("HO_Reef_Key" shows "Key").
std::string ArtName(const std::string& sprite) { return sprite.substr(sprite.rfind('_') + 1); }

std::uint32_t Pixel(cairo_surface_t* surface, int x, int y) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  if (x < 0 || y < 0 || x >= w || y >= h) return 0;
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

// The mean colour of the backdrop in a disc: what an object lying there should take on.
Rgba Surroundings(Canvas& backdrop, double cx, double cy, double radius) {
  cairo_surface_flush(backdrop.surface());
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = static_cast<int>(cy - radius); y <= cy + radius; y += 2)
    for (int x = static_cast<int>(cx - radius); x <= cx + radius; x += 2) {
      if ((x - cx) * (x - cx) + (y - cy) * (y - cy) > radius * radius) continue;
      const std::uint32_t p = Pixel(backdrop.surface(), x, y);
      r += (p >> 16) & 0xFF;
      g += (p >> 8) & 0xFF;
      b += p & 0xFF;
      ++n;
    }
  if (n == 0) return Hex(0x406070);
  return {r / n / 255.0, g / n / 255.0, b / n / 255.0, 1.0};
}

// Draws one object picture turned, mirrored and scaled about (cx, cy), then pulls its colours towards `tint`
// without changing its outline, so what is drawn is exactly what answers a click.
void DrawTinted(cairo_t* cr, const ObjectArt& art, double cx, double cy, double scale, double angle, bool mirror,
                Rgba tint, double strength) {
  cairo_save(cr);
  cairo_push_group(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  cairo_scale(cr, mirror ? -scale : scale, scale);
  cairo_translate(cr, -kCell / 2.0, -kCell / 2.0);
  art.second(cr);
  cairo_identity_matrix(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  SetColour(cr, {tint.r, tint.g, tint.b, strength});
  cairo_paint(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

struct Mask {
  std::vector<std::pair<int, int>> pixels;  // scene pixels where the object is solid
  double x, y, reach;
};

// The share of an object's solid pixels under solid foreground; the foreground canvas may be a window at (ox, oy).
double Covered(const Mask& mask, cairo_surface_t* front, int ox, int oy) {
  if (mask.pixels.empty()) return 0;
  cairo_surface_flush(front);
  int hidden = 0;
  for (const auto& [x, y] : mask.pixels)
    if ((Pixel(front, x - ox, y - oy) >> 24) > 128) ++hidden;
  return static_cast<double>(hidden) / static_cast<double>(mask.pixels.size());
}

// Trial window around an object: large enough for any cover piece drawn next to it.
constexpr int kWindow = 280;
// The largest share of an object that its cover may hide; neighbours' covers keep a little below it.
constexpr double kMostHidden = 0.5;

class Composer {
 public:
  Composer(const std::string& dataDir, const SceneStyle& style) : dataDir_(dataDir), style_(style), rng_(style.seed) {}

  void Run() {
    placed_ = ReadObjects(style_.level);
    script_ = ReadResources();
    for (auto& list : {FirstObjects(), MoreObjects()})
      for (const ObjectArt& art : list) art_.emplace(art.first, art);
    Canvas backdrop(800, 600);
    style_.landscape(backdrop.cr());
    Strew(backdrop);
    style_.water(backdrop.cr());
    DrawObjects(backdrop);
    Canvas front(800, 600);
    Frame(front);
    for (size_t i = 0; i < placed_.size(); ++i) Cover(front, i);
    backdrop.savePng(OutputPath(dataDir_, std::string("data/Images/Hidden/") + style_.backdrop));
    SaveWithShadow(front, OutputPath(dataDir_, std::string("data/Images/Hidden/") + style_.front));
    for (const auto& [file, atlas] : atlases_) atlas->savePng(OutputPath(dataDir_, file));
  }

 private:
  const ObjectArt& Art(const std::string& name) const {
    auto it = art_.find(name);
    if (it == art_.end()) throw std::runtime_error(std::string(style_.level) + ": no object picture " + name);
    return it->second;
  }

  // Litter everywhere, and the pictures of objects this scene does not list, small and faded into the ground.
  void Strew(Canvas& backdrop) {
    cairo_t* cr = backdrop.cr();
    std::set<std::string> listed;
    for (const Placed& p : placed_) listed.insert(ArtName(p.sprite));
    std::vector<const ObjectArt*> decoys;
    for (const auto& [name, art] : art_)
      if (!listed.count(name)) decoys.push_back(&art);
    const int total = style_.litterCount + (decoys.empty() ? 0 : style_.decoyCount);
    for (int i = 0; i < total; ++i) {
      // Denser towards the floor, where things settle.
      const double x = rng_.range(-10, 810), y = style_.ground + (510 - style_.ground) * std::sqrt(rng_.unit());
      if (i < style_.litterCount) {
        style_.litter[rng_.below(static_cast<int>(style_.litter.size()))](cr, x, y, rng_.range(5, 16), rng_.range(-kPi, kPi), rng_);
      } else {
        const ObjectArt& art = *decoys[rng_.below(static_cast<int>(decoys.size()))];
        DrawTinted(cr, art, x, y, rng_.range(0.32, 0.6), rng_.range(-1.2, 1.2), rng_.unit() < 0.4,
                   Surroundings(backdrop, x, y, 14), rng_.range(0.35, 0.55));
      }
    }
  }

  Canvas& Atlas(const std::string& texture) {
    const std::string file = script_.textureFiles.count(texture) ? script_.textureFiles[texture] : std::string();
    if (file.empty()) throw std::runtime_error("hidden.res declares no texture " + texture);
    auto it = atlases_.find(file);
    if (it != atlases_.end()) return *it->second;
    int w = 1, h = 1;
    for (const auto& [name, sprite] : script_.sprites)
      if (sprite.texture == texture) {
        w = std::max(w, sprite.cell.x + sprite.cell.w);
        h = std::max(h, sprite.cell.y + sprite.cell.h);
      }
    return *atlases_.emplace(file, std::make_unique<Canvas>(w, h)).first->second;
  }

  void DrawObjects(Canvas& backdrop) {
    for (const Placed& p : placed_) {
      auto sprite = script_.sprites.find(p.sprite);
      if (sprite == script_.sprites.end()) throw std::runtime_error("hidden.res declares no sprite " + p.sprite);
      const Cell cell = sprite->second.cell;
      Canvas& atlas = Atlas(sprite->second.texture);
      // A few stand upright, most lie tipped over; some face the other way.
      const double angle = rng_.unit() < 0.3 ? rng_.range(-0.12, 0.12) : rng_.range(0.3, 1.15) * (rng_.unit() < 0.5 ? -1 : 1);
      const bool mirror = rng_.unit() < 0.35;
      const Rgba tint = Surroundings(backdrop, p.x, p.y, 22 * p.scale);
      cairo_t* cr = atlas.cr();
      cairo_save(cr);
      cairo_rectangle(cr, cell.x, cell.y, cell.w, cell.h);
      cairo_clip(cr);
      // Shrunk a little so that a turned picture keeps its corners inside the cell.
      DrawTinted(cr, Art(ArtName(p.sprite)), cell.x + cell.w / 2.0, cell.y + cell.h / 2.0, 0.9, angle, mirror, tint,
                 rng_.range(0.22, 0.42));
      cairo_restore(cr);
      masks_.push_back(MaskOf(atlas, cell, p));
    }
  }

  static Mask MaskOf(Canvas& atlas, const Cell& cell, const Placed& p) {
    cairo_surface_flush(atlas.surface());
    Mask mask{{}, p.x, p.y, std::hypot(cell.w, cell.h) * 0.5 * p.scale};
    for (int v = 0; v < cell.h; ++v)
      for (int u = 0; u < cell.w; ++u) {
        if ((Pixel(atlas.surface(), cell.x + u, cell.y + v) >> 24) <= 128) continue;
        // Scaled about the cell's middle, the way the game draws the sprite around its hot spot.
        const int sx = static_cast<int>(std::floor(p.x + (u + 0.5 - cell.w / 2.0) * p.scale));
        const int sy = static_cast<int>(std::floor(p.y + (v + 0.5 - cell.h / 2.0) * p.scale));
        mask.pixels.emplace_back(sx, sy);
      }
    std::sort(mask.pixels.begin(), mask.pixels.end());
    mask.pixels.erase(std::unique(mask.pixels.begin(), mask.pixels.end()), mask.pixels.end());
    return mask;
  }

  struct Trial {
    size_t piece;
    double x, y, size, angle;
    std::uint32_t seed;
  };

  void Draw(cairo_t* cr, const std::vector<PieceArt>& pieces, const Trial& t) {
    Rng rng(t.seed);
    pieces[t.piece](cr, t.x, t.y, t.size, t.angle, rng);
  }

  // The foreground with the trial drawn in, in a window around (cx, cy); returns the window's corner.
  std::pair<int, int> Try(Canvas& window, Canvas& front, const std::vector<PieceArt>& pieces, const Trial& t, double cx, double cy) {
    const int ox = static_cast<int>(cx) - kWindow / 2, oy = static_cast<int>(cy) - kWindow / 2;
    cairo_t* cr = window.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, front.surface(), -ox, -oy);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, -ox, -oy);
    Draw(cr, pieces, t);
    cairo_restore(cr);
    return {ox, oy};
  }

  // How far the trial in the window buries another object past what the others may have hidden of it.
  double Neighbours(size_t self, Canvas& window, int ox, int oy) {
    double worst = -1;
    for (size_t j = 0; j < masks_.size(); ++j)
      if (j != self && std::fabs(masks_[j].x - (ox + kWindow / 2)) < kWindow && std::fabs(masks_[j].y - (oy + kWindow / 2)) < kWindow)
        worst = std::max(worst, Covered(masks_[j], window.surface(), ox, oy) - std::max(kMostHidden - 0.1, Covered(masks_[j], frontSurface_, 0, 0)));
    return worst;
  }

  // Big pieces along the bottom and the sides, kept only where they hide little of any object.
  void Frame(Canvas& front) {
    frontSurface_ = front.surface();
    if (style_.frame.empty()) return;
    Canvas window(kWindow, kWindow);
    for (int i = 0; i < 14; ++i) {
      const bool side = i % 3 == 2;
      const double x = side ? (i % 2 ? rng_.range(0, 50) : rng_.range(750, 800)) : rng_.range(0, 800);
      const double y = side ? rng_.range(150, 480) : rng_.range(470, 520);
      const Trial t{static_cast<size_t>(rng_.below(static_cast<int>(style_.frame.size()))), x, y, rng_.range(40, 70),
                    rng_.range(-0.3, 0.3), rng_.next()};
      const auto [ox, oy] = Try(window, front, style_.frame, t, x, y);
      bool fine = true;
      for (size_t j = 0; j < masks_.size() && fine; ++j)
        if (std::fabs(masks_[j].x - x) < kWindow / 2.0 && std::fabs(masks_[j].y - y) < kWindow / 2.0)
          fine = Covered(masks_[j], window.surface(), ox, oy) < 0.3;
      if (fine) Draw(front.cr(), style_.frame, t);
    }
  }

  // One piece in front of an object: of several tries, the one that hides the share nearest a drawn target,
  // between a fifth and a half, and does not bury its neighbours.
  void Cover(Canvas& front, size_t index) {
    if (style_.covers.empty()) return;
    const Mask& mask = masks_[index];
    const double want = rng_.range(0.2, 0.45);
    const double already = Covered(mask, front.surface(), 0, 0);
    if (already >= want) return;
    Canvas window(kWindow, kWindow);
    const double reach = mask.reach * 0.75;
    bool found = false;
    Trial best{};
    double bestError = 1e9;
    for (int attempt = 0; attempt < 10; ++attempt) {
      // Mostly from below or the side, the way things pile up on the floor.
      const double direction = rng_.range(-0.25, 1.25) * kPi;
      const double distance = reach * rng_.range(0.5, 1.1);
      const Trial t{static_cast<size_t>(rng_.below(static_cast<int>(style_.covers.size()))), mask.x + distance * std::cos(direction),
                    mask.y + distance * std::sin(direction), reach * rng_.range(0.7, 1.2), rng_.range(-0.5, 0.5), rng_.next()};
      const auto [ox, oy] = Try(window, front, style_.covers, t, mask.x, mask.y);
      const double share = Covered(mask, window.surface(), ox, oy);
      if (share > kMostHidden || Neighbours(index, window, ox, oy) > 0) continue;
      const double error = std::fabs(share - want);
      if (error < bestError) {
        bestError = error;
        best = t;
        found = true;
      }
    }
    if (found) Draw(front.cr(), style_.covers, best);
  }

  // Each foreground piece casts a soft shadow on what lies behind it.
  static void SaveWithShadow(Canvas& front, const std::string& path) {
    Canvas out(front.width(), front.height());
    Canvas shadow(front.width(), front.height());
    SetColour(shadow.cr(), Hex(0x000000, 0.35));
    cairo_mask_surface(shadow.cr(), front.surface(), 0, 0);
    Blur(shadow.surface(), 3);
    out.paint(shadow, 3, 4);
    out.paint(front, 0, 0);
    out.savePng(path);
  }

  std::string dataDir_;
  const SceneStyle& style_;
  Rng rng_;
  std::vector<Placed> placed_;
  ResourceScript script_;
  std::map<std::string, ObjectArt> art_;
  std::map<std::string, std::unique_ptr<Canvas>> atlases_;
  std::vector<Mask> masks_;
  cairo_surface_t* frontSurface_ = nullptr;
};

}  // namespace

void ComposeScene(const std::string& dataDir, const SceneStyle& style) {
  EnsureFolder(dataDir, "Images/Hidden");
  Composer(dataDir, style).Run();
}

}  // namespace assetgen::hidden
