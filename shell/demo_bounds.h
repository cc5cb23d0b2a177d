#pragma once
// What a demo may hold to be played: only what a real game can record. Demos are files players
// share, so a demo is the one input that comes from strangers; the file reader
// (common/demo_file.h) checks that a demo is whole, this checks that everything in it lies where
// the game's own values lie (the window within the largest one the game opens, carried values
// within the World's bounds, records' positions near the field, input values the window
// procedure can set). A demo outside them is refused before anything is opened or loaded.
#include <filesystem>
#include <string>

#include "common/demo_file.h"

namespace hxd {

// False with the reason in `why` when something in `demo` lies outside what a game records.
bool demoWithinGame(const DemoFile& demo, std::string& why);

// readDemoFile, then demoWithinGame: what the demo players read a demo with.
bool readPlayableDemo(const std::filesystem::path& path, DemoFile& demo, std::string& why);

}  // namespace hxd
