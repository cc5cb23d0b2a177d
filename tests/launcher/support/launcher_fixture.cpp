/*
 * Gives launcher tests a unique scratch directory, a services object that notes calls instead of
 * performing them, and the expected bytes of a settings record. The directory lives as long as its
 * TempDir. The failure flags and the start hook let a test choose how a call ends.
 */
#include "launcher_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/le_bytes.h"

namespace hxd::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "hxlaunch_test_XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Owner rights are added back first, since a directory made read-only could not be emptied. The
  // error_code overloads keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
  std::filesystem::path p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string TempDir::read(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void RecordingServices::playWave(const std::filesystem::path& file) {
  if (failWaves) throw std::runtime_error("sound device gone");
  waves.push_back(file);
}

bool RecordingServices::startProgram(const std::filesystem::path& program) {
  if (onStartProgram) onStartProgram(program);
  programs.push_back(program);
  return !failStarts;
}

std::string recordBytes(int32_t width, int32_t height, int32_t bpp, uint8_t fullScreen,
                        int32_t mode) {
  std::string s;
  appendI32LE(s, width);
  appendI32LE(s, height);
  appendI32LE(s, bpp);
  appendU8(s, fullScreen);
  // Three zero bytes pad the flag at offset 12, so mode starts at 16 and the record ends at 20.
  s.append(3, '\0');
  appendI32LE(s, mode);
  return s;
}

}  // namespace hxd::test
