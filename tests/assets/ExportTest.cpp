/*
 * Checks that ExportPictures writes each of the 22 embedded pictures to its own ImageN.jpg with
 * exactly the embedded bytes, and throws runtime_error when a file cannot be written. The
 * ExportDir fixture gives each test an empty temporary folder and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "assets/Export.h"
#include "assets/Picture.h"

namespace {

class ExportDir : public testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps tests from sharing a folder, and remove_all first clears
    // anything left from an earlier run.
    dir_ = std::filesystem::temp_directory_path() /
           ("gavchik-export-" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(ExportDir, writesEachEmbeddedPictureByteForByte) {
  ExportPictures(dir_);
  for (int n = 1; n <= 22; ++n) {
    std::ifstream in(dir_ / ("Image" + std::to_string(n) + ".jpg"), std::ios::binary);
    ASSERT_TRUE(in) << n;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto embedded = EmbeddedPicture(n);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), embedded.begin(), embedded.end())) << n;
  }
  // Exactly 22 entries, so nothing is written beyond the pictures.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 22);
}

TEST_F(ExportDir, throwsWhenAFileCannotBeWritten) {
  // A directory at Image3.jpg makes opening that file for writing fail.
  std::filesystem::create_directory(dir_ / "Image3.jpg");  // a folder where the file should go
  EXPECT_THROW(ExportPictures(dir_), std::runtime_error);
}

}  // namespace
