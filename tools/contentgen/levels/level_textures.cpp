/*
 * Paints the square textures that the level designs put on land, roads, walls, roofs and plants.
 * Each function starts a fresh image, lays down a base colour or pattern, and then adds noise,
 * joints, marks or flecks in layers, so a later layer covers or tints the earlier ones and their
 * order shapes the result. The functions share no state: the same arguments give the same picture,
 * and seed offsets such as seed + 1 keep the layers of one picture from repeating the same noise.
 * Roads build on tarmac and tracks on ground, so a change to either of those shows in both the
 * straight and the crossing piece.
 */
#include "tools/contentgen/levels/level_textures.h"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/levels/level_rng.h"

namespace hxd::contentgen::tex {

TexImage ground(int size, Rgb base, Rgb patch, Rgb fleck, uint32_t seed, float patchAmount) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(4, 4, 0.82f, 1.12f, seed);
  // Patches go on after the shading and the flecks last, so the flecks keep their full contrast.
  // patchAmount sets how strongly the patch colour shows.
  t.noiseBlend(patch, 3, 4, 0.5f, 0.18f, seed + 1, patchAmount);
  t.speckle(fleck, 0.05f, 0.5f, seed + 2);
  t.speckle(scale(base, 0.6f), 0.05f, 0.4f, seed + 3);
  return t;
}

TexImage grass(int size, Rgb base, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(4, 4, 0.8f, 1.15f, seed);
  t.noiseBlend(mix(base, rgb(150, 140, 70), 0.5f), 3, 3, 0.62f, 0.2f, seed + 5, 0.5f);
  t.speckle(scale(base, 0.55f), 0.12f, 0.6f, seed + 1);
  t.speckle(scale(base, 1.35f), 0.08f, 0.5f, seed + 2);
  return t;
}

TexImage rock(int size, Rgb base, Rgb dark, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(3, 5, 0.7f, 1.2f, seed);
  for (int y = 0; y < size; ++y) {
    // The noise is read at x = 0, so a band keeps its height across the whole row. Nine whole
    // waves fit the image, which lets the bands meet when it repeats.
    float band = std::sin(
        (float(y) / size * 9 + tileNoise(0.0f, float(y) / size, 4, seed + 9) * 2) * 6.2832f);
    for (int x = 0; x < size; ++x)
      if (band > 0.85f) t.blend(x, y, dark, 0.35f * (band - 0.85f) / 0.15f);
  }
  // Cracks: noise ridges.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Noise close to 0.5 forms thin contour lines, and darkening just those pixels draws winding
      // cracks. A wider tolerance than 0.01 makes the cracks thicker.
      float n = tileFbm(float(x) / size, float(y) / size, 6, 3, seed + 4);
      if (std::fabs(n - 0.5f) < 0.01f) t.blend(x, y, dark, 0.35f);
    }
  t.speckle(scale(base, 1.3f), 0.04f, 0.4f, seed + 6);
  return t;
}

TexImage snow(int size, uint32_t seed) {
  TexImage t(size);
  t.fill(rgb(236, 242, 250));
  t.noiseBlend(rgb(196, 212, 236), 3, 4, 0.55f, 0.25f, seed, 0.7f);
  t.noiseShade(8, 3, 0.94f, 1.03f, seed + 1);
  t.speckle(rgb(255, 255, 255), 0.03f, 0.8f, seed + 2);
  return t;
}

TexImage ice(int size, uint32_t seed) {
  TexImage t(size);
  t.fill(rgb(170, 210, 236));
  t.noiseShade(3, 4, 0.85f, 1.1f, seed);
  t.noiseBlend(rgb(226, 240, 252), 4, 3, 0.58f, 0.2f, seed + 1, 0.7f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The same contour method as the cracks in rock, but in blue and at 0.8 strength, so the
      // lines stand out clearly.
      float n = tileFbm(float(x) / size, float(y) / size, 5, 2, seed + 3);
      if (std::fabs(n - 0.5f) < 0.012f) t.blend(x, y, rgb(90, 140, 190), 0.8f);
    }
  return t;
}

TexImage sand(int size, Rgb base, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(4, 4, 0.88f, 1.1f, seed);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Fourteen ripples run across the image, bent by up to one and a half waves where the noise
      // is high.
      float w = std::sin(
          (float(y) / size * 14 + tileNoise(float(x) / size, float(y) / size, 3, seed + 2) * 1.5f) *
          6.2832f);
      // Scaling the pixel already there keeps the shading beneath; the factor runs from 0.89 to
      // 1.01.
      t.set(x, y, scale(t.get(x, y), 0.95f + 0.06f * w));
    }
  t.speckle(scale(base, 0.7f), 0.04f, 0.5f, seed + 3);
  return t;
}

TexImage paving(int size, Rgb base, Rgb joint, int slabs, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(4, 3, 0.9f, 1.08f, seed);
  // A row shift of zero lines the joints up into a square grid, while masonry passes half a unit
  // to stagger them. The joint is at least one pixel wide, so small images keep it.
  t.bricks(size / slabs, size / slabs, 0, std::max(1, size / 64), joint, 0.08f, seed + 1);
  t.speckle(scale(base, 0.75f), 0.03f, 0.4f, seed + 2);
  return t;
}

TexImage tarmac(int size, Rgb base, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(6, 4, 0.85f, 1.1f, seed);
  t.noiseBlend(scale(base, 0.7f), 2, 3, 0.68f, 0.12f, seed + 1, 0.5f);
  t.speckle(scale(base, 1.4f), 0.06f, 0.35f, seed + 2);
  return t;
}

TexImage roadStraight(int size, Rgb surface, Rgb edge, Rgb centre, bool dashed, uint32_t seed) {
  TexImage t = tarmac(size, surface, seed);
  // At size 128 the edge lines lie at 32 and 96 and are 4 pixels thick. roadCrossing uses the same
  // e and w, so its corner marks meet these lines.
  int e = size / 4, w = std::max(1, size / 48);
  t.rect(0, e - w, size, e + w, edge, 0.85f);
  t.rect(0, size - e - w, size, size - e + w, edge, 0.85f);
  t.rect(0, 0, size, size / 32, scale(surface, 1.3f), 0.8f);
  t.rect(0, size - size / 32, size, size, scale(surface, 1.3f), 0.8f);
  if (dashed) {
    // Two dashes fit the length, each filling the middle half of its period: at size 128 they
    // cover 16 to 48 and 80 to 112. The gaps at both ends join into a normal gap when the piece
    // repeats.
    for (int x = 0; x < size; x += size / 2)
      t.rect(x + size / 8, size / 2 - w, x + size * 3 / 8, size / 2 + w, centre, 0.9f);
  } else {
    t.rect(0, size / 2 - w, size, size / 2 + w, centre, 0.9f);
  }
  return t;
}

TexImage roadCrossing(int size, Rgb surface, Rgb edge, Rgb mark, uint32_t seed) {
  TexImage t = tarmac(size, surface, seed);
  int e = size / 4, w = std::max(1, size / 48);
  // Corner marks where the kerbs of the four roads meet.
  for (int cx : {e, size - e})
    for (int cy : {e, size - e}) {
      t.rect(cx - w, cy - size / 10, cx + w, cy + size / 10, edge, 0.8f);
      t.rect(cx - size / 10, cy - w, cx + size / 10, cy + w, edge, 0.8f);
    }
  t.frame(size / 2 - size / 12, size / 2 - size / 12, size / 2 + size / 12, size / 2 + size / 12, w,
          mark, 0.9f);
  return t;
}

TexImage trackStraight(int size, Rgb surface, Rgb rut, uint32_t seed) {
  TexImage t = ground(size, surface, scale(surface, 0.85f), scale(surface, 1.2f), seed, 0.4f);
  for (int y = 0; y < size; ++y) {
    // Two ruts centred at 38 and 62 percent of the height. Taking the nearer one gives d = 0 in
    // its middle and 1 at its side, so the blend fades from 0.55 to nothing without a hard edge.
    float d1 = std::fabs(float(y) - size * 0.38f), d2 = std::fabs(float(y) - size * 0.62f);
    float d = std::min(d1, d2) / (size * 0.05f);
    if (d < 1)
      for (int x = 0; x < size; ++x) t.blend(x, y, rut, 0.55f * (1 - d * d));
  }
  for (int y = 0; y < size; ++y) {
    float edge = std::min(float(y), float(size - 1 - y)) / (size * 0.12f);
    if (edge < 1)
      for (int x = 0; x < size; ++x) t.blend(x, y, scale(surface, 0.8f), 0.4f * (1 - edge));
  }
  return t;
}

TexImage trackCrossing(int size, Rgb surface, Rgb rut, uint32_t seed) {
  TexImage t = ground(size, surface, scale(surface, 0.85f), scale(surface, 1.2f), seed, 0.4f);
  // A round stain takes the place of the ruts, so the piece looks alike from all four arms.
  t.glow(size / 2.0f, size / 2.0f, size * 0.3f, rut, 0.35f);
  return t;
}

TexImage windows(int size, Rgb wall, Rgb glass, Rgb lit, int floors, int bays, float litChance,
                 uint32_t seed, bool bands) {
  TexImage t(size);
  t.fill(wall);
  t.noiseShade(4, 3, 0.9f, 1.06f, seed);
  // floors and bays must lie between 1 and size, or the cells shrink to nothing or the division
  // fails. With size 128 and 4 of each, a cell is 32 pixels and its window covers 6 to 26 across
  // and 8 to 26 down.
  int fh = size / floors, bw = size / bays;
  for (int f = 0; f < floors; ++f)
    for (int b = 0; b < bays; ++b) {
      int x0 = b * bw + bw / 5, x1 = (b + 1) * bw - bw / 5;
      int y0 = f * fh + fh / 4, y1 = (f + 1) * fh - fh / 5;
      // Bands drop the side margins, so the panes of a floor join into one strip; the frame is
      // then left out, as it would cut the strip up again.
      if (bands) x0 = b * bw, x1 = (b + 1) * bw;
      // The hash depends on the cell and the seed alone, so the lit pattern doesn't change with
      // drawing order.
      bool on = hashUnit(f, b, seed) < litChance;
      Rgb g = on ? lit : glass;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          float shine = 0.85f + 0.3f * float(y - y0) / float(std::max(1, y1 - y0));
          t.set(x, y, scale(g, on ? 1.0f : shine));
        }
      if (!bands) t.frame(x0 - 1, y0 - 1, x1 + 1, y1 + 1, 1, scale(wall, 0.7f), 0.8f);
    }
  t.bottomShade(size / 10, 0.25f);
  return t;
}

TexImage curtainWall(int size, Rgb glass, Rgb frame, int floors, int bays, uint32_t seed) {
  TexImage t(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float g = 0.75f + 0.35f * float(y) / size +
                0.15f * tileNoise(float(x) / size, float(y) / size, 2, seed);
      t.set(x, y, scale(glass, g));
    }
  // The grid goes over the glass first; the lit panes that follow start one pixel in and two down,
  // which leaves the lines visible.
  t.gridLines(size / floors, std::max(1, size / 64), frame, 0.9f, true, false);
  t.gridLines(size / bays, 1, frame, 0.8f, false, true);
  for (int f = 0; f < floors; ++f)
    for (int b = 0; b < bays; ++b)
      if (hashUnit(f, b, seed + 5) < 0.12f)
        t.rect(b * size / bays + 1, f * size / floors + 2, (b + 1) * size / bays,
               (f + 1) * size / floors, rgb(255, 236, 170), 0.55f);
  return t;
}

TexImage plaster(int size, Rgb base, Rgb opening, int openings, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(3, 4, 0.85f, 1.08f, seed);
  t.noiseBlend(scale(base, 0.8f), 2, 3, 0.65f, 0.2f, seed + 1, 0.5f);
  LevelRng rng(seed);
  for (int k = 0; k < openings; ++k) {
    // At size 128 an opening is 12 to 22 wide and 18 to 30 high.
    int w = size / 10 + rng.below(size / 12 + 1), h = size / 7 + rng.below(size / 10 + 1);
    // Each opening is placed inside its own share of the width, so neighbours don't cover each
    // other. With three at size 128 a share is 42 pixels. The max keeps the argument of below
    // positive, and with zero openings the loop body and its division never run.
    int x = (k * size) / openings + rng.below(std::max(1, size / openings - w));
    int y = size / 3 + rng.below(size / 3);
    t.rect(x, y, x + w, y + h, opening, 0.95f);
    t.rect(x - 1, y - 2, x + w + 1, y, scale(base, 1.15f), 0.8f);
  }
  t.bottomShade(size / 6, 0.3f);
  return t;
}

TexImage masonry(int size, Rgb base, Rgb joint, int rows, int unitsPerRow, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(4, 3, 0.85f, 1.1f, seed);
  // Ten rows of four units at size 128 give stones 12 by 32 pixels, with rows shifted by 16.
  t.bricks(size / rows, size / unitsPerRow, size / unitsPerRow / 2, std::max(1, size / 96), joint,
           0.12f, seed + 1);
  t.bottomShade(size / 8, 0.25f);
  return t;
}

TexImage timber(int size, Rgb base, bool logs, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  int n = logs ? 8 : 10;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // k numbers the log or plank a pixel belongs to, counted down for logs and across for
      // planks; along and across then measure the position within it.
      int k = (logs ? y : x) * n / size;
      float along = float(logs ? x : y) / size;
      float across = float((logs ? y : x) % (size / n)) / float(size / n);
      float grain = 0.9f + 0.12f * tileNoise(along * 3, float(k) * 0.37f, 8, seed + uint32_t(k));
      float round =
          logs ? 0.75f + 0.35f * std::sin(across * 3.1416f) : (across < 0.08f ? 0.6f : 1.0f);
      // Besides its grain, each log or plank gets one fixed tone between 0.92 and 1.08 from its
      // number, which sets it off from its neighbours.
      t.set(x, y, scale(base, grain * round * (0.92f + 0.16f * hashUnit(k, 0, seed))));
    }
  return t;
}

TexImage corrugated(int size, Rgb base, int ribs, uint32_t seed) {
  TexImage t(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0.82f + 0.22f * std::sin(float(x) / size * float(ribs) * 6.2832f);
      t.set(x, y, scale(base, r));
    }
  // The ribs are drawn first, so the shading and brown stains spread over them unevenly.
  t.noiseShade(3, 3, 0.85f, 1.08f, seed);
  t.noiseBlend(rgb(130, 80, 50), 3, 4, 0.7f, 0.15f, seed + 1, 0.4f);
  return t;
}

TexImage roofTiles(int size, Rgb base, int rows, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(3, 3, 0.88f, 1.08f, seed);
  // rows must lie between 1 and size, because rh divides below and would otherwise be zero.
  int rh = size / rows;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int row = y / rh;
      float fy = float(y % rh) / float(rh);
      // Odd rows shift by half a tile to stagger the joints, and unit uses the same shift so that
      // each tile keeps one tone across its width.
      int unit = (x + (row % 2) * rh / 2) / rh;
      float fx = float((x + (row % 2) * rh / 2) % rh) / float(rh);
      float s = 0.75f + 0.35f * fy - (fx < 0.08f ? 0.25f : 0.0f);
      s *= 0.92f + 0.16f * hashUnit(unit, row, seed);
      t.set(x, y, scale(t.get(x, y), s));
    }
  return t;
}

TexImage flatRoof(int size, Rgb base, Rgb border, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(4, 4, 0.85f, 1.1f, seed);
  t.noiseBlend(scale(base, 0.8f), 3, 3, 0.62f, 0.15f, seed + 1, 0.6f);
  t.frame(0, 0, size, size, std::max(2, size / 24), border, 0.95f);
  LevelRng rng(seed);
  for (int k = 0; k < 3; ++k) {
    int w = size / 10 + rng.below(size / 8), h = size / 10 + rng.below(size / 8);
    // Both bounds keep the whole patch within the middle three quarters of the image, clear of the
    // border. At size 128 it starts at 16 or later and ends before 112.
    int x = size / 8 + rng.below(size * 3 / 4 - w), y = size / 8 + rng.below(size * 3 / 4 - h);
    t.rect(x, y, x + w, y + h, scale(base, 0.65f), 0.9f);
    t.frame(x, y, x + w, y + h, 1, scale(base, 1.25f), 0.9f);
  }
  return t;
}

TexImage stripes(int size, Rgb a, Rgb b, int count) {
  TexImage t(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t.set(x, y, ((x + y) * count / size) % 2 ? a : b);
  // An even count makes the stripes continue across the image edge; an odd one swaps the two
  // colours there.
  t.noiseShade(4, 2, 0.85f, 1.05f, 3);
  return t;
}

TexImage sheet(int size, Rgb colour, float alpha, Rgb frame, int frames, uint32_t seed, bool net) {
  TexImage t(size, true);
  t.fill(colour);
  t.fillAlpha(alpha);
  t.noiseShade(3, 2, 0.9f, 1.1f, seed);
  if (net) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        bool strand = (x % (size / 16)) < 1 || (y % (size / 16)) < 1;
        float blot = tileFbm(float(x) / size, float(y) / size, 4, 3, seed + 2);
        // Strands are nearly opaque, dense noise patches a little less so, and the holes between
        // them mostly clear. The step size / 16 needs a size of at least 16.
        t.setAlpha(x, y, strand ? 0.9f : (blot > 0.55f ? 0.75f : 0.15f));
        if (blot > 0.55f) t.set(x, y, scale(colour, 0.8f + 0.3f * blot));
      }
  }
  // The bars come last and overwrite both colour and alpha, so they stay solid over cloth or net.
  // Zero frames skips this part and its division.
  if (frames > 0) {
    int sp = size / frames;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (x % sp < 2 || y % sp < 2) {
          t.set(x, y, frame);
          t.setAlpha(x, y, 0.95f);
        }
  }
  return t;
}

TexImage foliage(int size, Rgb base, Rgb light, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(8, 4, 0.7f, 1.2f, seed);
  t.noiseBlend(light, 6, 3, 0.58f, 0.15f, seed + 1, 0.7f);
  t.speckle(scale(base, 0.5f), 0.1f, 0.6f, seed + 2);
  return t;
}

TexImage water(int size, Rgb base, uint32_t seed) {
  TexImage t(size);
  t.fill(base);
  t.noiseShade(4, 4, 0.85f, 1.12f, seed);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float n = tileFbm(float(x) / size, float(y) / size, 8, 2, seed + 1);
      // The foam starts at nothing at 0.62 and grows with the noise, so it has no hard rim: 0.8
      // gives a blend of 0.45.
      if (n > 0.62f) t.blend(x, y, rgb(230, 245, 255), (n - 0.62f) * 2.5f);
    }
  return t;
}

}  // namespace hxd::contentgen::tex
