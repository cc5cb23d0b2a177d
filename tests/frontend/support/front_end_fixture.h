#pragma once
// A fresh working directory with an empty gamedata folder, the front end's messages and the sound
// requests collected, and the wait screen, sequences and World loads recorded instead of run.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace hxd::test {

class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The bytes of a file below the working directory ("gamedata/ginfo.sgs"); empty when missing.
  std::string fileBytes(const std::string& path) const;
  void writeBytes(const std::string& path, const std::string& bytes) const;
  bool fileExists(const std::string& path) const;

  // Everything recorded so far, in order: "wait", "sequence 7000 3", "unload", "load 3".
  static std::vector<std::string>& scenes();
  static std::vector<std::string>& messages();  // texts, with " [owned]" for the game window
  static std::vector<int>& sounds();
  int soundCount(int number) const;

  std::filesystem::path dir;

 private:
  std::filesystem::path previous_;
};

}  // namespace hxd::test
