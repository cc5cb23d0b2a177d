// The craft, pick-up, effect, HUD, font, menu and sequence models and the glyph tables.
#include "tools/hxcheck/check.h"
#include "tools/hxcheck/models/model_requirements.h"

namespace hxd::hxcheck {
namespace {

void checkModelFiles(const std::filesystem::path& dataDir, Report& report) {
  std::vector<models::Fault> faults = models::checkModels(dataDir);
  for (const models::Fault& f : faults) report.fail(f.file, "%s", f.message.c_str());
  report.info("models", "%zu models and %zu glyph tables checked, %zu fault(s)",
              models::modelsTheGameOpens().size(), models::fontsTheGameOpens().size(),
              faults.size());
}

CheckRegistration registration("models", checkModelFiles);

}  // namespace
}  // namespace hxd::hxcheck
