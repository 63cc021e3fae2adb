// The circles minigame: the stone frame, two carved disks, the coloured gems, column buttons, locks and the win glow.
#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "MinigamePaint.h"
#include "Stages.h"

namespace assetgen {

void MakeMinigameArt(const std::string& dataDir) {
  using namespace minigame;
  const std::string folder = EnsureFolder(dataDir, "Images/Minigame");

  // The stones: one small texture per disk and colour, swapped as the colours move.
  for (int disk = 1; disk <= 2; ++disk) {
    const int size = disk == 1 ? 52 : 60;
    for (int colour = 0; colour < 4; ++colour) {
      Canvas gem(size, size);
      Gem(gem, colour, size / 2.0 - 1, size / 2.0 - 1, size / 2.0 - 4);
      gem.savePng(folder + "/circles_gem_" + std::to_string(disk) + "_" + std::to_string(colour + 1) + ".png");
    }
  }

  // The board sheet, 1024 x 1024; rectangles match data/Resource/minigame.res.
  Canvas sheet(1024, 1024);
  // Each picture keeps its shadow inside its own cell, or a neighbour's edge shows as a seam.
  // Outer disk 360 at (0,0).
  Disk(sheet, 180, 180, 165, Hex(0xE9D6A8), Hex(0x8E6B3E), 128, 34);
  // Inner disk 200 at (370,0): darker, with the shell on its hub.
  Disk(sheet, 470, 100, 92, Hex(0x9ED8D0), Hex(0x2E6F78), 58, 30);
  Shell(sheet.cr(), 470, 104, 22);
  // Halo rings 256 at (580,0) and the column lock glow 120 at (846,0).
  Halo(sheet, 708, 128, 112, 14, Hex(0xFFF0A0, 0.9));
  Halo(sheet, 906, 60, 44, 12, Hex(0xFFE070, 0.95));
  // The win glow 400 at (0,370): rays and a bright heart.
  {
    cairo_t* cr = sheet.cr();
    const double cx = 200, cy = 570;
    for (int i = 0; i < 16; ++i) {
      const double a = i * kPi / 8, w = (i % 2 ? 0.06 : 0.1);
      cairo_move_to(cr, cx, cy);
      cairo_arc(cr, cx, cy, 198, a - w, a + w);
      cairo_close_path(cr);
    }
    SetPattern(cr, RadialGradient(cx, cy, 10, 198, {{0, Hex(0xFFFFFF, 0.9)}, {0.5, Hex(0xFFF2B0, 0.45)},
                                                    {1, Hex(0xFFE080, 0)}}));
    cairo_fill(cr);
    SetPattern(cr, RadialGradient(cx, cy, 0, 120, {{0, Hex(0xFFFFFF, 0.95)}, {0.4, Hex(0xFFF6C8, 0.6)},
                                                   {1, Hex(0xFFF0A0, 0)}}));
    Circle(cr, cx, cy, 120);
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
      const double a = i * 2.4, d = 60 + (i * 37) % 120;
      Bubble(cr, cx + d * std::cos(a), cy + d * std::sin(a), 4 + i % 4, 0.8);
    }
  }
  // The frame behind the puzzle 520 x 460 at (400,340): a dark glassy panel edged with coral stone.
  {
    Canvas frame(520, 460);
    cairo_t* cr = frame.cr();
    DropShadow(frame, 4, 6, 6, Hex(0x000814, 0.6),
               [&](cairo_t* s) { RoundedRect(s, 10, 10, 496, 436, 60); cairo_fill(s); });
    SetPattern(cr, LinearGradient(0, 10, 0, 450, {{0, Hex(0x1E6E8C, 0.88)}, {1, Hex(0x0B2C48, 0.92)}}));
    RoundedRect(cr, 10, 10, 496, 436, 60);
    cairo_fill(cr);
    LightRays(cr, 520, 460, 7, 0.25);
    cairo_set_line_width(cr, 9);
    SetPattern(cr, LinearGradient(0, 0, 520, 460, {{0, Hex(0xF7D9B0)}, {0.5, Hex(0xD28B5C)}, {1, Hex(0x7C3E2A)}}));
    RoundedRect(cr, 10, 10, 496, 436, 60);
    cairo_stroke(cr);
    GlossHighlight(cr, 14, 14, 488, 200, 56, 0.12);
    sheet.paint(frame, 400, 340);
  }
  // Column buttons: four sprites of three looks stacked, 84 x 252 each, side by side from (0,772).
  for (int colour = 0; colour < 4; ++colour) {
    Canvas button(84, 252);
    for (int look = 0; look < 3; ++look) ColumnButton(button, colour, look * 84, 84, look);
    sheet.paint(button, colour * 84, 772);
  }
  sheet.savePng(folder + "/circles.png");

  // The picture game: the 370 x 370 picture cut by the resource script into 74 x 74 parts, and the
  // selection border 80 x 80 at (380,0).
  Canvas picture(512, 512);
  {
    Canvas reef(370, 370);
    ReefPicture(reef, 370);
    picture.paint(reef, 0, 0);
    cairo_t* cr = picture.cr();
    cairo_set_line_width(cr, 5);
    SetPattern(cr, LinearGradient(380, 0, 460, 80, {{0, Hex(0xFFF8D0)}, {0.5, Hex(0xF6C12E)}, {1, Hex(0xB07810)}}));
    RoundedRect(cr, 383, 3, 74, 74, 8);
    cairo_stroke(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.7));
    cairo_set_line_width(cr, 1.5);
    RoundedRect(cr, 384.5, 4.5, 71, 71, 7);
    cairo_stroke(cr);
  }
  picture.savePng(folder + "/picture.png");

  // The planets game, 1024 x 1024: the orrery with its five orbits 600 x 500 at (0,0) (its centre is the
  // orbits' centre), the planets along the top right, the shells, the drag ring and the reset button.
  Canvas orrery(1024, 1024);
  {
    Canvas back(600, 500);
    cairo_t* cr = back.cr();
    const double cx = 300, cy = 250;
    DropShadow(back, 4, 6, 8, Hex(0x000814, 0.6), [&](cairo_t* s) { RoundedRect(s, 10, 10, 576, 476, 70); cairo_fill(s); });
    SetPattern(cr, RadialGradient(cx, cy, 20, 330, {{0, Hex(0x2B7FA8, 0.95)}, {1, Hex(0x0A2440, 0.95)}}));
    RoundedRect(cr, 10, 10, 576, 476, 70);
    cairo_fill(cr);
    LightRays(cr, 600, 500, 17, 0.2);
    for (int i = 0; i < 30; ++i)
      Bubble(cr, 30 + std::fmod(i * 173.0, 540.0), 30 + std::fmod(i * 97.0, 440.0), 1.5 + i % 3, 0.5);
    const double as[5] = {280, 225, 170, 115, 65}, bs[5] = {215.384615, 173.076923, 130.769231, 88.461538, 50};
    for (int p = 0; p < 5; ++p) {
      Orbit(cr, cx, cy, as[p], bs[p], -0.3490658);
      cairo_set_line_width(cr, 5);
      SetColour(cr, Hex(0x9FE8FF, 0.15));
      cairo_stroke_preserve(cr);
      cairo_set_line_width(cr, 1.6);
      SetColour(cr, Hex(0xD8F6FF, 0.6));
      cairo_stroke(cr);
    }
    // The hub: a pearl in a shell.
    Shell(cr, cx, cy + 4, 20);
    SetPattern(cr, RadialGradient(cx - 3, cy - 3, 1, 9, {{0, Hex(0xFFFFFF)}, {1, Hex(0xC8D8E8)}}));
    Circle(cr, cx, cy + 2, 7);
    cairo_fill(cr);
    cairo_set_line_width(cr, 8);
    SetPattern(cr, LinearGradient(0, 0, 600, 500, {{0, Hex(0xF7D9B0)}, {0.5, Hex(0xD28B5C)}, {1, Hex(0x7C3E2A)}}));
    RoundedRect(cr, 10, 10, 576, 476, 70);
    cairo_stroke(cr);
    orrery.paint(back, 0, 0);
  }
  // Planets: 72, 64, 56, 48 and 40 wide from (610,0).
  const double sizes[5] = {72, 64, 56, 48, 40};
  const Rgba looks[5][4] = {
      {Hex(0xFFE0B0), Hex(0xF08A3C), Hex(0x7A3010), Hex(0xFFD08A, 0.45)},
      {Hex(0xC8F4FF), Hex(0x3DA8E0), Hex(0x0E3C70), Hex(0xFFFFFF, 0.35)},
      {Hex(0xE8FFC0), Hex(0x72C83E), Hex(0x245C14), Hex(0xFFF6A0, 0.4)},
      {Hex(0xFFD0F0), Hex(0xD85AB8), Hex(0x5C1650), Hex(0xFFFFFF, 0.35)},
      {Hex(0xFFF8C0), Hex(0xF2C531), Hex(0x8A5E06), Hex(0xFFFFFF, 0.4)},
  };
  double px = 610;
  for (int p = 0; p < 5; ++p) {
    Planet(orrery, px + sizes[p] / 2, sizes[p] / 2, sizes[p] / 2 - 4, looks[p][0], looks[p][1], looks[p][2], looks[p][3]);
    // Its shell: a glowing scallop socket in the planet's colour, 48 wide from (610,80).
    const double sx = 610 + 48 * p + 24, sy = 80 + 24;
    Halo(orrery, sx, sy, 16, 7, {looks[p][1].r, looks[p][1].g, looks[p][1].b, 0.9});
    Shell(orrery.cr(), sx, sy + 3, 12);
    px += sizes[p];
  }
  // The drag ring 100 x 100 at (610,140), and the reset button's looks 84 x 252 at (720,140).
  Halo(orrery, 660, 190, 38, 9, Hex(0xFFFFFF, 0.95));
  {
    Canvas button(84, 252);
    for (int look = 0; look < 3; ++look) ResetButton(button, look * 84, 84, look);
    orrery.paint(button, 720, 140);
  }
  orrery.savePng(folder + "/planets.png");

  // The jigsaw, 1024 x 512: twenty pieces of a 400 x 320 picture cut 5 x 4 into 80-pixel cells, each in a
  // 112-pixel square (the cell in its middle, room for the knobs), row by row from (0,0); the board, the
  // picture faint in its frame, 420 x 340 at (570,0).
  Canvas jigsaw(1024, 512);
  {
    Canvas chest(400, 320);
    ChestPicture(chest);
    const int cols = 5, rows = 4;
    const double cell = 80, pad = 16, box = cell + 2 * pad;
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < cols; ++col) {
        Canvas piece(static_cast<int>(box), static_cast<int>(box));
        cairo_t* cr = piece.cr();
        DropShadow(piece, 2, 3, 3, Hex(0x000810, 0.45), [&](cairo_t* s) {
          JigsawPath(s, col, row, cols, rows, cell, pad, pad);
          cairo_fill(s);
        });
        cairo_save(cr);
        JigsawPath(cr, col, row, cols, rows, cell, pad, pad);
        cairo_clip(cr);
        cairo_set_source_surface(cr, chest.surface(), pad - col * cell, pad - row * cell);
        cairo_paint(cr);
        cairo_restore(cr);
        // A bevel: light on the top left edge, shade on the bottom right.
        cairo_set_line_width(cr, 2);
        JigsawPath(cr, col, row, cols, rows, cell, pad + 0.8, pad + 0.8);
        SetColour(cr, Hex(0x000000, 0.35));
        cairo_stroke(cr);
        JigsawPath(cr, col, row, cols, rows, cell, pad - 0.6, pad - 0.6);
        SetColour(cr, Hex(0xFFFFFF, 0.45));
        cairo_stroke(cr);
        jigsaw.paint(piece, col * box, row * box);
      }
    }
    Canvas board(420, 340);
    cairo_t* cr = board.cr();
    SetColour(cr, Hex(0x06223A, 0.85));
    RoundedRect(cr, 2, 2, 416, 336, 14);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 10, 10, 400, 320);
    cairo_clip(cr);
    cairo_set_source_surface(cr, chest.surface(), 10, 10);
    cairo_paint_with_alpha(cr, 0.22);
    cairo_restore(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Hex(0xCFF2FF, 0.25));
    for (int i = 1; i < cols; ++i) {
      cairo_move_to(cr, 10 + i * cell, 10);
      cairo_line_to(cr, 10 + i * cell, 330);
    }
    for (int i = 1; i < rows; ++i) {
      cairo_move_to(cr, 10, 10 + i * cell);
      cairo_line_to(cr, 410, 10 + i * cell);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 5);
    SetPattern(cr, LinearGradient(0, 0, 420, 340, {{0, Hex(0xF7D9B0)}, {0.5, Hex(0xD28B5C)}, {1, Hex(0x7C3E2A)}}));
    RoundedRect(cr, 3, 3, 414, 334, 14);
    cairo_stroke(cr);
    jigsaw.paint(board, 570, 0);
  }
  jigsaw.savePng(folder + "/puzzle.png");

  // The repeat game, 1024 x 512: the panel 520 x 440 at (0,0) with the five dim crystals on a pentagon of
  // radius 145 about its centre (260,220) and the symbols' sockets; the lit crystals 96 x 128 from (530,0);
  // the progress starfish 40 x 40 at (530,140). The centre's three looks are textures of their own.
  const GemColour crystalColours[5] = {kGems[0], kGems[1], kGems[2], kGems[3],
                                       {Hex(0xF0D0FF), Hex(0xA860E8), Hex(0x4A1A80)}};
  Canvas repeat(1024, 512);
  {
    Canvas panel(520, 440);
    cairo_t* cr = panel.cr();
    DropShadow(panel, 4, 6, 8, Hex(0x000814, 0.6), [&](cairo_t* s) { RoundedRect(s, 10, 10, 496, 416, 60); cairo_fill(s); });
    SetPattern(cr, RadialGradient(260, 200, 20, 320, {{0, Hex(0x3A4F9A, 0.95)}, {1, Hex(0x120F3A, 0.95)}}));
    RoundedRect(cr, 10, 10, 496, 416, 60);
    cairo_fill(cr);
    LightRays(cr, 520, 440, 41, 0.2);
    for (int k = 0; k < 5; ++k) {
      const double a = -kPi / 2 + k * 2 * kPi / 5;
      const double x = 260 + 145 * std::cos(a), y = 220 + 145 * std::sin(a);
      SetPattern(cr, RadialGradient(x, y + 44, 4, 40, {{0, Hex(0x000000, 0.45)}, {1, Hex(0x000000, 0)}}));
      cairo_save(cr);
      cairo_translate(cr, x, y + 46);
      cairo_scale(cr, 1.0, 0.3);
      Circle(cr, 0, 0, 40);
      cairo_restore(cr);
      cairo_fill(cr);
      Crystal(panel, x, y, 48, 100, crystalColours[k], false);
    }
    for (int sIndex = 0; sIndex < 8; ++sIndex) {
      const double x = 260 - 3.5 * 44 + sIndex * 44, y = 402;
      SetColour(cr, Hex(0x000000, 0.3));
      Circle(cr, x, y, 15);
      cairo_fill(cr);
      SetColour(cr, Hex(0xFFFFFF, 0.15));
      cairo_set_line_width(cr, 1.5);
      Circle(cr, x, y, 15);
      cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 8);
    SetPattern(cr, LinearGradient(0, 0, 520, 440, {{0, Hex(0xF7D9B0)}, {0.5, Hex(0xD28B5C)}, {1, Hex(0x7C3E2A)}}));
    RoundedRect(cr, 10, 10, 496, 416, 60);
    cairo_stroke(cr);
    repeat.paint(panel, 0, 0);
    for (int k = 0; k < 5; ++k) Crystal(repeat, 530 + 96 * k + 48, 64, 48, 100, crystalColours[k], true);
    Starfish(repeat.cr(), 550, 160, 17);
  }
  repeat.savePng(folder + "/repeat.png");
  const struct {
    const char* name;
    Rgba light, mid, dark;
  } centres[3] = {{"blue", Hex(0xC8ECFF), Hex(0x3C8FF0), Hex(0x102E70)},
                  {"green", Hex(0xD8FFC8), Hex(0x44C060), Hex(0x104A20)},
                  {"red", Hex(0xFFD0C8), Hex(0xE8483C), Hex(0x6A1010)}};
  for (const auto& look : centres) {
    Canvas centre(120, 120);
    cairo_t* cr = centre.cr();
    DropShadow(centre, 3, 5, 5, Hex(0x000810, 0.5), [&](cairo_t* s) { Circle(s, 60, 60, 46); cairo_fill(s); });
    Halo(centre, 60, 60, 50, 8, {look.light.r, look.light.g, look.light.b, 0.7});
    SetPattern(cr, RadialGradient(44, 40, 4, 70, {{0, look.light}, {0.5, look.mid}, {1, look.dark}}));
    Circle(cr, 60, 60, 44);
    cairo_fill(cr);
    cairo_set_line_width(cr, 4);
    SetPattern(cr, LinearGradient(16, 16, 104, 104, {{0, Hex(0xFFF4C8)}, {0.5, Hex(0xD9A441)}, {1, Hex(0x7A4E12)}}));
    Circle(cr, 60, 60, 44);
    cairo_stroke(cr);
    Shell(cr, 60, 66, 20);
    cairo_save(cr);
    cairo_translate(cr, 46, 38);
    cairo_scale(cr, 1.0, 0.6);
    SetPattern(cr, RadialGradient(0, 0, 0, 22, {{0, Hex(0xFFFFFF, 0.8)}, {1, Hex(0xFFFFFF, 0)}}));
    Circle(cr, 0, 0, 22);
    cairo_fill(cr);
    cairo_restore(cr);
    centre.savePng(folder + "/repeat_center_" + look.name + ".png");
  }
}

}  // namespace assetgen
