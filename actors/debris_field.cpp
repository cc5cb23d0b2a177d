#include "actors/debris_field.h"

namespace hxd {

DebrisField debris;

void DebrisField::load(int32_t g, int32_t n) {
  pieceModel.load(kPieceFile, 68570, false);
  pieceModel.compile();
  if (g < 0) g = 0;
  if (n < 0) n = 0;
  pieces = std::make_unique<DebrisPiece[]>(size_t(g) * size_t(n));  // value-initialised: inactive
  perBurst = n;
  groups = g;
  capacity = g * n;
  smokeModel.load(kSmokeFile, 68571);
  smokeModel.compile();
  loaded = true;
}

void DebrisField::release() {
  if (!loaded) return;
  loaded = false;
  pieces.reset();
  pieceModel.release();
  smokeModel.release();
}

void DebrisField::burst(float, float, float) {}
void DebrisField::run() {}

}  // namespace hxd
