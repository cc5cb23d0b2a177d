#pragma once
// The content generator's frame. Each part of the data set is a generator function that writes
// its files below the output directory, deterministically (same bytes on every run). Parts
// register with a static GeneratorRegistration and run in name order, in parallel.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hxd::contentgen {

struct GeneratorContext {
  std::filesystem::path outDir;     // the run directory (build/game)
  std::filesystem::path sourceDir;  // the repository (for data/)
};

using GeneratorFn = std::function<bool(const GeneratorContext&)>;

struct Generator {
  std::string name;
  GeneratorFn fn;
};

std::vector<Generator>& generators();

struct GeneratorRegistration {
  GeneratorRegistration(std::string name, GeneratorFn fn) {
    generators().push_back({std::move(name), std::move(fn)});
  }
};

// Writes bytes to a game path (backslashes, case as the game names it) below outDir,
// creating directories; reports failures on standard error.
bool writeOutput(const GeneratorContext& ctx, std::string_view gamePath, std::string_view bytes);

// Every file of the data set lands in the manifest, also one that was kept as it was: the
// manifest is what an installation holds, so nothing else lying in the run directory (a save,
// a temporary) is installed. `file` lies below ctx.outDir.
void noteOutput(const GeneratorContext& ctx, const std::filesystem::path& file);
// The files noted so far, relative to the output folder with '/', sorted, one per line.
std::string manifestText();

}  // namespace hxd::contentgen
