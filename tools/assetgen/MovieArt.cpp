// The game's two movies: the undersea opening with the title, and the calm loop behind the main menu.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Canvas.h"
#include "MovieEncoder.h"
#include "Rng.h"
#include "Scenery.h"
#include "Stages.h"
#include "TextPath.h"

namespace assetgen {

namespace {

// The player scales movies by 1.25 to fill 800 x 600.
constexpr int kMovieW = 640, kMovieH = 480;
constexpr int kIntroFps = 25;
constexpr double kIntroSeconds = 10.0;
constexpr int kLoopFps = 20;
constexpr double kLoopSeconds = 4.0;
// Theora quality 0-63: smooth gradients hold up well at a middling value and keep the files small.
constexpr int kQuality = 30;
// Faint light gradients band at the middling quality; the menu loop is short and can afford more.
constexpr int kLoopQuality = 44;
// Blur radius of the light shafts' edges, in movie pixels.
constexpr int kRaySoftness = 5;

struct Mote {
  double x, phase, speed, radius, wobble;
};

std::vector<Mote> Motes(std::uint32_t seed, int count, double minR, double maxR) {
  Rng rng(seed);
  std::vector<Mote> motes;
  for (int i = 0; i < count; ++i)
    motes.push_back({rng.range(10, kMovieW - 10), rng.unit(), rng.range(0.6, 1.4), rng.range(minR, maxR),
                     rng.range(0, 2 * M_PI)});
  return motes;
}

// Shafts of light from the surface that sway and breathe; `t` in cycles keeps a loop seamless.
void SharpRays(cairo_t* cr, double cycle, double strength) {
  struct Ray {
    double top, width, slant, phase;
  };
  static const Ray kRays[] = {{70, 60, 120, 0.0}, {190, 38, 150, 1.7}, {300, 80, 170, 3.1},
                              {430, 46, 190, 4.4}, {540, 70, 210, 5.6}, {610, 30, 230, 2.4}};
  cairo_save(cr);
  for (const Ray& ray : kRays) {
    const double sway = 18 * std::sin(2 * M_PI * cycle + ray.phase);
    const double glow = strength * (0.55 + 0.45 * std::sin(2 * M_PI * cycle * 2 + ray.phase * 1.3));
    cairo_move_to(cr, ray.top, -10);
    cairo_line_to(cr, ray.top + ray.width, -10);
    cairo_line_to(cr, ray.top + ray.width * 2.2 + ray.slant + sway, kMovieH * 0.95);
    cairo_line_to(cr, ray.top + ray.slant + sway, kMovieH * 0.95);
    cairo_close_path(cr);
    SetPattern(cr, LinearGradient(0, 0, 0, kMovieH * 0.95,
                                  {{0.0, Hex(0xE8FFFF, 0.30 * glow)}, {0.6, Hex(0xBFF4FF, 0.10 * glow)},
                                   {1.0, Hex(0xBFF4FF, 0.0)}}));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Hard-edged shafts step visibly once the movie is scaled up and compressed: soften their edges
// before they join the frame.
void SwayingRays(Canvas& frame, Canvas& light, double cycle, double strength) {
  cairo_t* lc = light.cr();
  cairo_save(lc);
  cairo_set_operator(lc, CAIRO_OPERATOR_CLEAR);
  cairo_paint(lc);
  cairo_restore(lc);
  SharpRays(lc, cycle, strength);
  Blur(light.surface(), kRaySoftness);
  frame.paint(light, 0, 0);
}

// Bubbles that rise a whole number of screen heights per cycle, so a loop closes on itself.
void RisingBubbles(cairo_t* cr, const std::vector<Mote>& bubbles, double cycle, int laps) {
  const double span = kMovieH + 60;
  for (const Mote& b : bubbles) {
    const double perCycle = std::max(1.0, std::round(b.speed * laps));
    const double rise = std::fmod(b.phase + cycle * perCycle, 1.0);
    const double y = kMovieH + 30 - rise * span;
    const double x = b.x + 7 * std::sin(2 * M_PI * cycle * 3 + b.wobble);
    Bubble(cr, x, y, b.radius, 0.9);
  }
}

// "Marelune" in glossy gold beside a pearl with the 3, on a transparent canvas.
void Title(Canvas& c) {
  cairo_t* cr = c.cr();
  const double cx = c.width() / 2.0;
  cairo_save(cr);
  cairo_translate(cr, cx, 120);
  cairo_scale(cr, 2.4, 1.0);
  cairo_arc(cr, 0, 0, 120, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(0, 0, 0, 120, {{0.0, Hex(0xE8FFFF, 0.4)}, {1.0, Hex(0xE8FFFF, 0.0)}}));
  cairo_fill(cr);
  cairo_restore(cr);
  DrawLettering(cr, {kSansBold, 88, 0xFFF8C8, 0xFFA621, 0x5A2506, 7, 0.7}, "Marelune", cx - 70, 150);
  const double px = cx + 215, py = 118, pr = 56;
  cairo_arc(cr, px + 5, py + 7, pr, 0, 2 * M_PI);
  SetColour(cr, Hex(0x001028, 0.35));
  cairo_fill(cr);
  cairo_arc(cr, px, py, pr, 0, 2 * M_PI);
  SetPattern(cr, RadialGradient(px - 20, py - 25, 5, pr * 1.3,
                                {{0.0, Hex(0xFFFFFF)}, {0.5, Hex(0xC9F4FF)}, {1.0, Hex(0x3DA6D8)}}));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 5);
  SetColour(cr, Hex(0x0A3A66));
  cairo_stroke(cr);
  DrawLettering(cr, {kSansBold, 92, 0xFF9AB0, 0xE0204F, 0x5A0A20, 5, 0.6}, "3", px, py + 33);
  // A wave line under the word.
  cairo_move_to(cr, cx - 260, 178);
  for (int i = 1; i <= 38; ++i) cairo_line_to(cr, cx - 260 + i * 10, 178 + std::sin(i * 0.7) * 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 8);
  SetColour(cr, Hex(0x0A3A66));
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, 3.5);
  SetColour(cr, Hex(0x7FF0FF));
  cairo_stroke(cr);
}

void Seabed(Canvas& c, std::uint32_t seed) {
  cairo_t* cr = c.cr();
  SeaGradient(cr, kMovieW, kMovieH);
  RockRidges(cr, kMovieW, kMovieH * 0.78, 90, seed);
  Seaweed(cr, 40, kMovieH * 0.92, 150, Hex(0x2E9E5A), seed + 1);
  Seaweed(cr, 600, kMovieH * 0.93, 170, Hex(0x3CB371), seed + 2);
  SandFloor(cr, kMovieW, kMovieH, kMovieH * 0.84, seed + 3);
  Coral(cr, 110, kMovieH * 0.93, 90, Hex(0xFF6F91), seed + 4);
  Coral(cr, 520, kMovieH * 0.95, 110, Hex(0xB266FF), seed + 5);
  Starfish(cr, 330, kMovieH * 0.94, 16, 0.3, Hex(0xFF8A3C));
}

double Ease(double t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * (3 - 2 * t);
}

// A shoal crossing from left to right, each fish on its own wave.
void Shoal(cairo_t* cr, double seconds) {
  struct Member {
    double dx, dy, length, phase;
    std::uint32_t body, fins;
  };
  static const Member kShoal[] = {
      {0, 0, 46, 0.0, 0xFFB02E, 0xFF6A2E},    {-60, -34, 38, 1.1, 0xFFD23F, 0xFF8C2E},
      {-70, 38, 40, 2.0, 0xFF8FB1, 0xE0507A}, {-130, -6, 44, 2.9, 0x5ED8FF, 0x2C8FD6},
      {-150, -58, 34, 3.7, 0xFFB02E, 0xFF6A2E}, {-160, 52, 36, 4.4, 0xFFD23F, 0xFF8C2E},
      {-220, 14, 42, 5.2, 0x8CF0A8, 0x2FAF6A}, {-250, -40, 32, 5.9, 0xFF8FB1, 0xE0507A},
      {-280, 46, 36, 0.7, 0x5ED8FF, 0x2C8FD6}};
  const double lead = -80 + (seconds - 1.0) * 150;
  for (const Member& m : kShoal) {
    const double x = lead + m.dx + 8 * std::sin(seconds * 1.7 + m.phase);
    const double y = 250 + m.dy + 26 * std::sin(seconds * 1.2 + x * 0.006) + 5 * std::sin(seconds * 4 + m.phase);
    if (x < -60 || x > kMovieW + 60) continue;
    Fish(cr, x, y, m.length, Hex(m.body), Hex(m.fins), 1.0);
  }
}

void Intro(const std::string& folder) {
  Canvas seabed(kMovieW, kMovieH);
  Seabed(seabed, 4242);
  Canvas title(kMovieW, 240);
  Title(title);
  const auto bubbles = Motes(99, 22, 3, 9);
  MovieEncoder movie(folder + "/intro.ogg", kMovieW, kMovieH, kIntroFps, kQuality);
  Canvas frame(kMovieW, kMovieH), light(kMovieW, kMovieH);
  cairo_t* cr = frame.cr();
  const int count = static_cast<int>(kIntroSeconds * kIntroFps);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kIntroFps;
    frame.paint(seabed, 0, 0);
    SwayingRays(frame, light, t / 5.0, 1.0);
    Shoal(cr, t);
    RisingBubbles(cr, bubbles, t / 5.0, 2);
    // The title rises into place and settles with a gentle bob.
    const double show = Ease((t - 5.0) / 1.6);
    if (show > 0) {
      const double scale = 0.6 + 0.4 * show + 0.015 * std::sin((t - 5.0) * 3) * show;
      cairo_save(cr);
      cairo_translate(cr, kMovieW / 2.0, 190 + (1 - show) * 40);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, title.surface(), -kMovieW / 2.0, -120);
      cairo_paint_with_alpha(cr, show);
      cairo_restore(cr);
    }
    // Up from the deep at the start, and a soft dip to the menu at the end.
    const double dark = std::max(1.0 - t / 1.4, (t - (kIntroSeconds - 0.6)) / 0.6);
    if (dark > 0) {
      SetColour(cr, Hex(0x021428, std::min(1.0, dark)));
      cairo_paint(cr);
    }
    movie.addFrame(frame.surface(), i == count - 1);
  }
}

void MenuLoop(const std::string& folder) {
  Canvas seabed(kMovieW, kMovieH);
  Seabed(seabed, 777);
  const auto bubbles = Motes(31, 16, 2.5, 7);
  const auto snow = Motes(57, 40, 0.8, 1.8);
  MovieEncoder movie(folder + "/MainMenu.ogg", kMovieW, kMovieH, kLoopFps, kLoopQuality);
  Canvas frame(kMovieW, kMovieH), light(kMovieW, kMovieH);
  cairo_t* cr = frame.cr();
  const int count = static_cast<int>(kLoopSeconds * kLoopFps);
  for (int i = 0; i < count; ++i) {
    const double cycle = static_cast<double>(i) / count;
    frame.paint(seabed, 0, 0);
    SwayingRays(frame, light, cycle, 1.1);
    // Drifting specks catch the light; one slow lap per loop.
    for (const Mote& m : snow) {
      const double y = std::fmod(m.phase + cycle, 1.0) * kMovieH;
      const double x = m.x + 10 * std::sin(2 * M_PI * cycle + m.wobble);
      cairo_arc(cr, x, kMovieH - y, m.radius, 0, 2 * M_PI);
      SetColour(cr, Hex(0xE8FFFF, 0.35));
      cairo_fill(cr);
    }
    RisingBubbles(cr, bubbles, cycle, 1);
    movie.addFrame(frame.surface(), i == count - 1);
  }
}

}  // namespace

void MakeMovieArt(const std::string& dataDir) {
  const std::string folder = EnsureFolder(dataDir, "Video");
  Intro(folder);
  MenuLoop(folder);
}

}  // namespace assetgen
