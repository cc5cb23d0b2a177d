#pragma once
// A hand-made land for actor tests: an open, flat height map (and an empty zone map) installed
// as the game's land maps for the life of the fixture, at TimeFactor 1.
#include <gtest/gtest.h>

#include <vector>

#include "actors/game_values.h"
#include "actors/land_maps.h"
#include "common/process_values.h"

namespace hxd::test {

class LandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    height.assign(kMapBytes, 0);
    zone.assign(kMapBytes, 0);
    heightMap = height.data();
    zoneMap = zone.data();
    spawnPoints.clear();
    TimeFactor = 1.0f;
  }
  void TearDown() override {
    heightMap = nullptr;
    zoneMap = nullptr;
    spawnPoints.clear();
  }
  // Cell (column, row) of the field; columns and rows 0..383.
  void setHeight(int column, int row, uint8_t v) {
    height[size_t(row * kMapRowBytes + column)] = v;
  }
  void setZone(int column, int row, uint8_t v) { zone[size_t(row * kMapRowBytes + column)] = v; }

  std::vector<uint8_t> height, zone;
};

}  // namespace hxd::test
