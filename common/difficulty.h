#pragma once
// How hard the game plays. Classic is the game as it always was, and the default; Modern forgives
// a new player (see actors/modern_rules.h). The player chooses it with the option
// game.difficulty; a level takes it once, at its load, so a change of the option in the middle of
// a level waits for the next one, and a demo plays with the difficulty it was recorded with.
#include <cstdint>
#include <string_view>

namespace hxd {

class OptionsFile;

// The values are those kept in demos and hi-score entries: Classic is 0, what an older file holds.
enum class Difficulty : uint8_t { classic = 0, modern = 1 };

constexpr const char* kDifficultyKey = "game.difficulty";
constexpr std::string_view kDifficultyClassic = "classic";
constexpr std::string_view kDifficultyModern = "modern";

// The option's value; anything but "modern" is Classic.
Difficulty difficultyOption(const OptionsFile& options);
std::string_view difficultyName(Difficulty d);
// "classic" or "modern" into `d`; false for anything else.
bool parseDifficulty(std::string_view text, Difficulty& d);

// The difficulty of the level in play, set by every level load.
extern Difficulty gameDifficulty;
inline bool modernRules() { return gameDifficulty == Difficulty::modern; }

// The difficulty a level load takes now: the fixed one while fixed (a demo's), else the option
// of gOptions.
Difficulty levelLoadDifficulty();
void fixLevelLoadDifficulty(Difficulty d);
void unfixLevelLoadDifficulty();

}  // namespace hxd
