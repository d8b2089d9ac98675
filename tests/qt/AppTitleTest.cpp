/*
 * Checks ApplicationTitle on executable paths: the title is the last path component with only its
 * final extension dropped, its first character kept as it is and the rest lowered, Cyrillic
 * included; an empty path gives an empty title.
 */
#include <gtest/gtest.h>

#include "desktop/AppTitle.h"

namespace {

struct TitleCase {
  const char* name;
  const char* path;
  const char* title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, keepsTheFirstCharacterAndLowersTheRest) {
  EXPECT_EQ(ApplicationTitle(QString::fromUtf8(GetParam().path)),
            QString::fromUtf8(GetParam().title));
}

// Each case's name becomes its test name, so every name must be unique and usable as an
// identifier.
INSTANTIATE_TEST_SUITE_P(
    ExecutableNames, ApplicationTitleTest,
    ::testing::Values(TitleCase{"lowerCase", "/usr/games/gavchik", "gavchik"},
                      TitleCase{"mixedCase", "/opt/Gavchik-Game", "Gavchik-game"},
                      TitleCase{"upperCaseWithExtension", "C:/Games/GAVCHIK.EXE", "Gavchik"},
                      TitleCase{"cyrillic", "/home/u/ГАВЧИК", "Гавчик"},
                      TitleCase{"onlyTheLastExtensionGoes", "/home/u/gAVCHIK.tar.gz",
                                "gavchik.tar"},
                      TitleCase{"relativePath", "relative/Dog", "Dog"},
                      TitleCase{"nothing", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
