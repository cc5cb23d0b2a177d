#pragma once
// Ground-plane distances for range tests. The coordinate differences are truncated to whole
// units before squaring, so points less than a unit apart on both axes are at distance 0.
#include <cstdint>

namespace hxd {

int32_t FlatDistanceSquared(float x1, float y1, float x2, float y2);
int32_t FlatDistance(float x1, float y1, float x2, float y2);

}  // namespace hxd
