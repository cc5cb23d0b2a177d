/*
 * Checks demoWithinGame from both sides: demos a game can record are accepted, and a demo with one
 * value out of range is refused with a reason that names it. recorded() builds the valid demo on
 * which the tests rest. The refusal test takes a new copy for each case and changes one thing in
 * it, so that demo has to stay acceptable, or the refusals would prove nothing about the changed
 * value.
 */
#include "shell/demo_bounds.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace hxd {
namespace {

// A demo as a level start records it: carried values after the load's clamping, a few frames.
DemoFile recorded() {
  DemoFile d;
  DemoHeader& h = d.header;
  h.level = 3;
  h.width = 640, h.height = 480;
  h.score = 12345, h.shield = 100, h.ammo = 300, h.weaponLevel = 1, h.smartBombs = 12;
  h.lives = 5;
  h.effectsEnabled = 1;
  // Two states that are not zero, both below the 4 that is refused further down.
  h.input.keyState[17] = 3;
  h.input.keyState[18] = 2;
  // The records are all alike, so a case may spoil any of them and the index in the reason has to
  // come from the check itself.
  for (DemoCarriedRecord& r : h.records) {
    r.checkX = r.refX = 700, r.checkY = r.refY = 800, r.z = 40, r.heading = 270;
    r.entryX = 1200, r.entryY = 300, r.entryTimer = 80, r.refDX = 500, r.lives = 5;
    // Has bits set within the accepted mask; 0x40 is the first bit beyond what the cases below
    // allow.
    r.flags = 0x21;
  }
  for (int i = 0; i < 3; ++i) {
    DemoFrame f;
    f.timeFactor = 1.0f;
    // The last frame carries the largest possible rate to show that it has no upper limit in the
    // check; only a negative rate is refused below.
    f.framesPerSecond = i == 2 ? INT_MAX : 50;
    // Taken before the event is added, so frames 0, 1 and 2 start at events 0, 1 and 2 with one
    // event each.
    f.firstEvent = uint32_t(d.events.size());
    f.eventCount = 1;
    uint32_t one;
    const float v = -1.0f;
    // A steering event holds its float as raw bits in an integer field. Copying the bytes keeps
    // the pattern, where a conversion would change the value: -1.0f becomes 0xbf800000.
    std::memcpy(&one, &v, 4);
    // Event 1 is the steering event and events 0 and 2 are key presses. The cases for key code and
    // steering below change events 0 and 1 and rely on this order.
    d.events.push_back(
        {i == 1 ? DemoEventKind::steer : DemoEventKind::keyDown, i == 1 ? one : 37, 0});
    d.frames.push_back(f);
  }
  return d;
}

TEST(DemoBounds, WhatAGameRecordsIsPlayed) {
  std::string why;
  EXPECT_TRUE(demoWithinGame(recorded(), why)) << why;
  // The extremes a game can reach are inside.
  DemoFile d = recorded();
  // Several of these sit right at the limit, with the next value refused in the other test: 8192
  // against 8193 for the window, 1000 against 1001 for ammunition, 5 against 6 for the weapon
  // level, 255 against 256 for lives.
  d.header.width = d.header.height = 8192;
  d.header.score = 999999999, d.header.shield = 0, d.header.ammo = 1000, d.header.weaponLevel = 5;
  d.header.smartBombs = 99999, d.header.lives = 255;
  d.header.records[0].entryX = -3072, d.header.records[1].refX = 4608;
  EXPECT_TRUE(demoWithinGame(d, why)) << why;
}

TEST(DemoBounds, AnythingBeyondIsRefusedWithItsName) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  using Change = std::function<void(DemoFile&)>;
  // Each text must appear in the reason for its change. Where a change breaks two rules, the text
  // also fixes which is reported: 4097 events exceed both the limit for a frame and the three
  // events in the list, and the count is what must be named. A first event of 3 is just past the
  // end, as the list has indices 0 to 2. The bits 0x7fc00000 are a NaN when read as a float.
  const struct {
    const char* why;
    Change change;
  } cases[] = {
      {"level 11", [](DemoFile& d) { d.header.level = 11; }},
      {"window width 8193", [](DemoFile& d) { d.header.width = 8193; }},
      {"window height 0", [](DemoFile& d) { d.header.height = 0; }},
      {"window height -2147483648", [](DemoFile& d) { d.header.height = INT_MIN; }},
      {"score 2147483647", [](DemoFile& d) { d.header.score = INT_MAX; }},
      {"score -1", [](DemoFile& d) { d.header.score = -1; }},
      {"shield 101", [](DemoFile& d) { d.header.shield = 101; }},
      {"shield -2147483648", [](DemoFile& d) { d.header.shield = INT_MIN; }},
      {"ammunition 1001", [](DemoFile& d) { d.header.ammo = 1001; }},
      {"weapon level 0", [](DemoFile& d) { d.header.weaponLevel = 0; }},
      {"weapon level 6", [](DemoFile& d) { d.header.weaponLevel = 6; }},
      {"smart bombs 100000", [](DemoFile& d) { d.header.smartBombs = 100000; }},
      {"lives 256", [](DemoFile& d) { d.header.lives = 256; }},
      {"lives -1", [](DemoFile& d) { d.header.lives = -1; }},
      {"music option 2", [](DemoFile& d) { d.header.musicEnabled = 2; }},
      {"load TimeFactor nan", [=](DemoFile& d) { d.header.loadTimeFactor = nan; }},
      {"camera yaw inf", [=](DemoFile& d) { d.header.cameraYaw = inf; }},
      {"steering x 2", [](DemoFile& d) { d.header.input.steerX = 2; }},
      {"steering y nan", [=](DemoFile& d) { d.header.input.steerY = nan; }},
      {"fire 7", [](DemoFile& d) { d.header.input.fireHeld = 7; }},
      {"arrow keys 0x10", [](DemoFile& d) { d.header.input.arrowsHeld = 0x10; }},
      {"camera distance choice -250",
       [](DemoFile& d) { d.header.input.cameraDistanceTarget = -250; }},
      {"camera distance -301", [](DemoFile& d) { d.header.input.cameraDistance = -301; }},
      {"key state 4", [](DemoFile& d) { d.header.input.keyState[200] = 4; }},
      {"record 0 entryX 2147483647", [](DemoFile& d) { d.header.records[0].entryX = INT_MAX; }},
      {"record 13 entryY -2147483648", [](DemoFile& d) { d.header.records[13].entryY = INT_MIN; }},
      {"record 4 refX inf", [=](DemoFile& d) { d.header.records[4].refX = inf; }},
      {"record 5 checkY nan", [=](DemoFile& d) { d.header.records[5].checkY = nan; }},
      {"record 6 jumpRefY -1e+30", [](DemoFile& d) { d.header.records[6].jumpRefY = -1e30f; }},
      {"record 7 z 5000", [](DemoFile& d) { d.header.records[7].z = 5000; }},
      {"record 8 groundZ -2147483648", [](DemoFile& d) { d.header.records[8].groundZ = INT_MIN; }},
      {"record 9 refDX -1", [](DemoFile& d) { d.header.records[9].refDX = -1; }},
      {"record 10 refDY 2147483647", [](DemoFile& d) { d.header.records[10].refDY = INT_MAX; }},
      {"record 11 lives 256", [](DemoFile& d) { d.header.records[11].lives = 256; }},
      {"record 12 flags 0x40", [](DemoFile& d) { d.header.records[12].flags = 0x40; }},
      {"record 3 entryTimer nan", [=](DemoFile& d) { d.header.records[3].entryTimer = nan; }},
      {"record 2 heading -inf", [=](DemoFile& d) { d.header.records[2].heading = -inf; }},
      {"frame TimeFactor 21", [](DemoFile& d) { d.frames[1].timeFactor = 21; }},
      {"frame rate -1", [](DemoFile& d) { d.frames[2].framesPerSecond = -1; }},
      {"frame's events 4097", [](DemoFile& d) { d.frames[0].eventCount = 4097; }},
      {"outside the event list", [](DemoFile& d) { d.frames[2].firstEvent = 3; }},
      {"key code 256", [](DemoFile& d) { d.events[0].a = 256; }},
      {"steering x nan", [](DemoFile& d) { d.events[1].a = 0x7fc00000u; }},
      {"event kind 9", [](DemoFile& d) { d.events[2].kind = DemoEventKind(9); }},
  };
  for (const auto& c : cases) {
    // A new copy each time, so no change carries over into the next case.
    DemoFile d = recorded();
    c.change(d);
    std::string why;
    EXPECT_FALSE(demoWithinGame(d, why)) << c.why;
    // A substring is enough, so the reason may say more around it. Both checks let the loop go on,
    // so one run shows every case that fails.
    EXPECT_NE(why.find(c.why), std::string::npos) << "got '" << why << "', want '" << c.why << "'";
  }
}

}  // namespace
}  // namespace hxd
