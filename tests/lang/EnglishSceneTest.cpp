#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/TForm1.h"
#include "headless/HeadlessPlatform.h"
#include "lang/Language.h"
#include "replay/Replay.h"
#include "scene/Font.h"
#include "script/Script.h"

namespace {

// A frame the game drew, with where each label stood and whether it showed.
struct Shot {
  Frame Picture;
  struct Place {
    std::string Caption;
    TextStyle Style;
    TRect Bounds;
    TRect Seen;  // the part of it in the picture
    bool Shown;
  };
  std::vector<Place> Labels;
};

std::vector<const TLabel*> LabelsOf(const TForm1& form) {
  return {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5};
}

struct Played {
  std::string Output;
  std::map<std::string, Shot> Shots;
};

// Runs a script on the virtual clock with the window in `language`, keeping each `frame`
// line's picture.
Played RunIn(Language language, const std::string& script) {
  std::ostringstream out, err;
  Played run;
  const std::vector<ScriptEvent> events = ParseScript(script);
  ScriptSource source(events);
  Runner* runner = nullptr;
  RunHooks hooks;
  hooks.BeforeStep = [language](TForm1& form, std::int64_t) { form.SetLanguage(language); };
  hooks.WriteFrame = [&](const Frame& frame, const std::string& path) {
    Shot shot{frame, {}};
    for (const TLabel* label : LabelsOf(runner->Form()))
      shot.Labels.push_back({label->Caption(), label->Style(), label->ClientBounds(),
                             label->VisibleClientBounds().Intersect(frame.Bounds()),
                             label->Showing()});
    run.Shots[path] = shot;
  };
  Runner r(source, out, hooks);
  runner = &r;
  EXPECT_EQ(r.Run(), kRunSucceeded) << r.Failure();
  run.Output = out.str();
  return run;
}

std::string ReadScenario(const std::string& name) {
  std::ifstream in(std::filesystem::path(GAVCHIK_SCENARIOS_DIR) / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(in.good() || in.eof()) << name;
  return text.str();
}

TEST(EnglishScene, aScenarioPrintsTheSameLinesInEveryLanguage) {
  for (const char* name : {"idle.txt", "stats.txt", "hunt.txt", "loss.txt"}) {
    SCOPED_TRACE(name);
    // With the state's dump now and then, until the game has ended one way or another:
    // the open boxes' texts are in it.
    std::string script = ReadScenario(name) + "\n";
    for (int t = 2000; t <= 400000; t += 7000) script += std::to_string(t) + " dump\n";
    const Played russian = RunIn(Language::Russian, script);
    ASSERT_FALSE(russian.Output.empty());
    for (const Language language : AllLanguages())
      EXPECT_EQ(RunIn(language, script).Output, russian.Output) << LanguageCode(language);
  }
  // The lost game's boxes, in Russian whatever the player reads.
  const std::string lost =
      RunIn(Language::English, ReadScenario("loss.txt") + "\n300000 dump\n").Output;
  EXPECT_NE(lost.find(R"("boxes":["Вы проиграли!","Ваша собака сбежала\rВы проиграли"])"),
            std::string::npos)
      << lost;
}

// The game at its start, with the statistics slid out, and slid back.
constexpr char kSlideScript[] =
    "0 frame start.png\n"
    "1000 click 70 12\n"
    "4000 frame out.png\n"
    "4000 click 120 12\n"
    "8000 frame back.png\n";

TEST(EnglishScene, theCaptionsAndLinksAreDrawnInEnglishInTheirPlacesAndNothingElseChanges) {
  const Played russian = RunIn(Language::Russian, kSlideScript);
  const Played english = RunIn(Language::English, kSlideScript);
  ASSERT_EQ(english.Shots.size(), 3u);
  std::set<std::string_view> drawn;
  for (const auto& [name, shot] : english.Shots) {
    SCOPED_TRACE(name);
    const Shot& before = russian.Shots.at(name);
    ASSERT_EQ(shot.Picture.Width, before.Picture.Width);
    ASSERT_EQ(shot.Picture.Height, before.Picture.Height);
    for (int y = 0; y < shot.Picture.Height; ++y) {
      for (int x = 0; x < shot.Picture.Width; ++x) {
        bool inLabel = false;
        for (const Shot::Place& place : shot.Labels)
          inLabel |= place.Shown && place.Seen.Contains(x, y);
        if (!inLabel) {
          EXPECT_EQ(shot.Picture.At(x, y), before.Picture.At(x, y)) << x << "," << y;
        }
      }
    }
    for (const Shot::Place& place : shot.Labels) {
      if (!place.Shown || place.Seen.Empty()) continue;
      const TRect b = place.Bounds;
      const std::string_view caption = Translate(Language::English, place.Caption);
      drawn.insert(caption);
      // Every pixel of the English letters is in the label's rectangle, in the text's
      // colour, and no pixel of the Russian letters is left where no English one is.
      const TextInk ink = InkText(caption, place.Style);
      ASSERT_LE(ink.Width, b.Right - b.Left) << caption;
      const TextInk old = InkText(place.Caption, place.Style);
      for (int row = 0; row < kLineHeight; ++row) {
        for (int col = 0; col < b.Right - b.Left; ++col) {
          const auto at = [row, col](const TextInk& t) {
            return col < t.Width && t.Bits[static_cast<std::size_t>(row) * t.Width + col];
          };
          if (!place.Seen.Contains(b.Left + col, b.Top + row)) continue;
          const TColor seen = shot.Picture.At(b.Left + col, b.Top + row);
          if (at(ink)) {
            EXPECT_EQ(seen, clWindowText) << caption << " at " << col << "," << row;
          } else if (at(old)) {
            EXPECT_NE(seen, clWindowText) << caption << " at " << col << "," << row;
          }
        }
      }
    }
  }
  EXPECT_EQ(drawn, (std::set<std::string_view>{"EAT", "NAP", "MOOD", "STATISTICS>>>", "<<<HIDE"}));
}

TEST(EnglishScene, theWindowBackInRussianDrawsTheSamePixelsAsOneNeverSwitched) {
  HeadlessPlatform platform;
  TForm1 russian(platform);
  HeadlessPlatform otherPlatform;
  TForm1 switched(otherPlatform);
  switched.SetLanguage(Language::English);
  Frame english;
  switched.Render(english);
  switched.SetLanguage(Language::Russian);
  Frame expected, seen;
  russian.Render(expected);
  switched.Render(seen);
  EXPECT_TRUE(seen.Pixels == expected.Pixels);
  EXPECT_FALSE(english.Pixels == expected.Pixels);
  // The label keeps its Russian caption: the dump and a record read it.
  EXPECT_EQ(switched.Label4->Caption(), "СТАТИСТИКА>>>");
}

TEST(EnglishScene, switchingTheLanguageMarksTheWindowForRepainting) {
  HeadlessPlatform platform;
  TForm1 form(platform);
  form.TakeDamage();
  form.SetLanguage(Language::English);
  EXPECT_EQ(form.TakeDamage(), form.ClientBounds());
  form.SetLanguage(Language::English);
  EXPECT_TRUE(form.TakeDamage().Empty());
}

}  // namespace
