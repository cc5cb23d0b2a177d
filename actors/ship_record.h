#pragma once
// The record of every moving object of a level (craft and pick-ups).
// Placeholder until the ship records are built: only what the window procedure reads and sets.

namespace hxd {

struct ShipRecord {
  bool active = false;
  bool placed = false;
  bool enterNow = false;
};

}  // namespace hxd
