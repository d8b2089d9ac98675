/*
 * Checks when a control's property changes mark window area for repaint, and how elements are
 * painted and clipped. ControlFixture builds a TestForm on a HeadlessPlatform with one white box.
 * It calls TakeDamage in SetUp to discard the damage from building the window, so each test sees
 * only its own changes. SceneOfEveryKind renders a frame before each parameterised change, then
 * requires both no damage and identical pixels afterwards. The later tests read single pixels of a
 * rendered Frame to check paint order, panel clipping, bevels and partial repaints.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TestScene.h"
#include "assets/Picture.h"
#include "scene/Gauge.h"
#include "scene/Image.h"
#include "scene/Label.h"

namespace {

// Fills whatever clip it is given with its own colour, so a pixel's colour tells which element
// drew it.
class Painted : public TControl {
 public:
  Painted(std::string name, TWinControl* parent, int l, int t, int w, int h, TColor c)
      : TControl(std::move(name), parent, l, t, w, h), colour(c) {}
  void Paint(Frame& frame, const TRect& clip) const override { frame.Fill(clip, colour); }
  TColor colour;
};

struct ControlFixture : ::testing::Test {
  HeadlessPlatform platform;
  TestForm form{platform};
  // The box covers x and y from 10 to 26 in the scene, so its area as a rectangle is {10, 10, 27,
  // 27}.
  TBox* box = form.Box("box", form.scene, 10, 10, 17, 17);
  void SetUp() override { form.TakeDamage(); }
};

TEST_F(ControlFixture, settingAPropertyToTheValueItHoldsMarksNothingForRepaint) {
  box->SetLeft(10);
  box->SetTop(10);
  box->SetVisible(true);
  box->SetEnabled(true);
  box->SetCursor(TCursor::crDefault);
  // Every setter above was given the value the box already held, so none of them may add damage.
  EXPECT_TRUE(form.TakeDamage().Empty());
}

// Changes that leave every pixel as it was, and the window's elements of every kind.
struct UnseenChange {
  const char* what;
  std::function<void(TestForm&)> change;
};
// Lets gtest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const UnseenChange& c, std::ostream* out) {
  *out << c.what;
}

class SceneOfEveryKind : public ::testing::TestWithParam<UnseenChange> {
 protected:
  void SetUp() override {
    // A picture, a label, a gauge, a hidden panel and a picture past its panel's edge,
    // drawn before the change.
    form.Add<TImage>("picture", form.scene, 20, 20, TPicture(EmbeddedPicture(6)));
    form.Add<TLabel>("label", form.scene, 4, 4, 40, 13, "ЕДА", TextStyle{}, false);
    form.Add<TGauge>("gauge", form.bar, 8, 8, 73, 17, clMoneyGreen, 50);
    auto* hidden = form.Add<TPanel>("hidden", form.scene, 60, 10, 30, 30);
    form.Add<TImage>("inHidden", hidden, 0, 0, TPicture(EmbeddedPicture(6)));
    // The panel is hidden after its child is added, so neither the panel nor inHidden is drawn in
    // the before frame.
    hidden->SetVisible(false);
    // Left 120 lies past the scene panel's width of 100, so this picture is wholly clipped away.
    form.Add<TImage>("clipped", form.scene, 120, 20, TPicture(EmbeddedPicture(6)));
    form.Render(before);
    // Discards the damage from adding the elements, so the test sees only the change's own damage.
    form.TakeDamage();
  }
  HeadlessPlatform platform;
  TestForm form{platform};
  Frame before;
};

TEST_P(SceneOfEveryKind, aChangeThatDrawsTheSamePixelsMarksNothingForRepaint) {
  GetParam().change(form);
  EXPECT_TRUE(form.TakeDamage().Empty());
  Frame after;
  form.Render(after);
  EXPECT_TRUE(after.Pixels == before.Pixels) << "the change is seen after all";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneOfEveryKind,
    ::testing::Values(
        UnseenChange{"aPictureDisabled",
                     [](TestForm& f) { f.FindControl("picture")->SetEnabled(false); }},
        UnseenChange{"aPictureDisabledAndEnabledAgain",
                     [](TestForm& f) {
                       f.FindControl("picture")->SetEnabled(false);
                       f.FindControl("picture")->SetEnabled(true);
                     }},
        UnseenChange{"aLabelDisabled",
                     [](TestForm& f) { f.FindControl("label")->SetEnabled(false); }},
        UnseenChange{"aGaugeDisabled",
                     [](TestForm& f) { f.FindControl("gauge")->SetEnabled(false); }},
        UnseenChange{"aPanelDisabled", [](TestForm& f) { f.bar->SetEnabled(false); }},
        UnseenChange{
            "aPicturesCursor",
            [](TestForm& f) { f.FindControl("picture")->SetCursor(TCursor::crHandPoint); }},
        UnseenChange{"aPicturesHint",
                     [](TestForm& f) { f.FindControl("picture")->SetHint("КОРМИТЬ", true); }},
        UnseenChange{"aPictureInAHiddenPanelMovedAndHidden",
                     [](TestForm& f) {
                       // Moving and hiding a child of a hidden panel changes no pixel, because the
                       // child was never drawn.
                       TControl* c = f.FindControl("inHidden");
                       c->SetLeft(5);
                       c->SetTop(5);
                       c->SetVisible(false);
                     }},
        UnseenChange{"aPictureOutsideItsPanelMovedAndHidden",
                     [](TestForm& f) {
                       TControl* c = f.FindControl("clipped");
                       // From 120 to 130 the picture stays beyond the panel's right edge at 100,
                       // so it is still clipped away.
                       c->SetLeft(130);
                       c->SetVisible(false);
                     }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ControlFixture, aChangeThatIsSeenMarksItsArea) {
  auto* picture = form.Add<TImage>("picture", form.scene, 20, 20, TPicture(EmbeddedPicture(6)));
  form.TakeDamage();
  // Disabling a picture is unseen, so only the hide that follows adds damage.
  picture->SetEnabled(false);
  picture->SetVisible(false);
  EXPECT_EQ(form.TakeDamage(), picture->ClientBounds());
  picture->SetVisible(true);
  picture->SetTop(30);
  // Showing the picture adds its area at 20,20, and moving it to top 30 adds its new area as well;
  // the damage is the union of both.
  EXPECT_EQ(form.TakeDamage(),
            picture->ClientBounds().Union({20, 20, 20 + picture->Width(), 20 + picture->Height()}));
}

TEST_F(ControlFixture, aMoveMarksTheOldAndTheNewArea) {
  box->SetLeft(40);
  // The old area {10,10,27,27} and the new one {40,10,57,27} join into {10,10,57,27}.
  EXPECT_EQ(form.TakeDamage(), (TRect{10, 10, 57, 27}));
}

TEST_F(ControlFixture, aHiddenElementMovesWithoutRepaint) {
  box->SetVisible(false);
  form.TakeDamage();
  box->SetLeft(40);
  box->SetTop(50);
  EXPECT_TRUE(form.TakeDamage().Empty());
}

TEST_F(ControlFixture, aCursorChangeNeedsNoRepaint) {
  box->SetCursor(TCursor::crCross);
  EXPECT_TRUE(form.TakeDamage().Empty());
  EXPECT_EQ(box->Cursor(), TCursor::crCross);
}

// The old area runs from -5 to 12 and the new one from -10 to 7; their union is clipped at the
// parent's left edge 0.
TEST_F(ControlFixture, damageIsClippedToTheParentAndTheClientArea) {
  box->SetLeft(-5);
  form.TakeDamage();
  box->SetLeft(-10);
  EXPECT_EQ(form.TakeDamage(), (TRect{0, 10, 12, 27}));
}

TEST_F(ControlFixture, laterElementsCoverEarlierOnesAndEveryElementIsClippedToItsParent) {
  // Low is added first and high later, so high paints over low where they overlap.
  auto* low = form.Add<Painted>("low", form.scene, 0, 0, 20, 20, Rgb(1, 1, 1));
  auto* high = form.Add<Painted>("high", form.scene, 10, 10, 20, 20, Rgb(2, 2, 2));
  // Spans x 95 to 114, but the scene panel ends at x 99, so only columns 95 to 99 are painted.
  auto* outside = form.Add<Painted>("outside", form.scene, 95, 0, 20, 20, Rgb(3, 3, 3));
  box->SetVisible(false);
  Frame f;
  form.Render(f);
  ASSERT_EQ(f.Width, 168);
  ASSERT_EQ(f.Height, 144);
  EXPECT_EQ(f.At(5, 5), low->colour);
  EXPECT_EQ(f.At(15, 15), high->colour);
  EXPECT_EQ(f.At(99, 5), outside->colour);
  EXPECT_EQ(f.At(100, 5), clBtnFace) << "the panel ends at x 99";
}

// The bar starts at row 79, the scene's last row; it is added after the scene, so it covers that
// row.
TEST_F(ControlFixture, theSecondPanelLiesAboveTheFirstWhereTheyOverlap) {
  box->SetVisible(false);
  form.Add<Painted>("low", form.scene, 0, 70, 100, 10, Rgb(1, 1, 1));
  Frame f;
  form.Render(f);
  EXPECT_EQ(f.At(50, 78), Rgb(1, 1, 1));
  EXPECT_NE(f.At(50, 79), Rgb(1, 1, 1)) << "row 79 belongs to the bar's bevel";
}

// Hiding the box leaves only the scene panel's own bevel and face at these points.
TEST_F(ControlFixture, aPanelShowsARaisedDoubleBevel) {
  box->SetVisible(false);
  Frame f;
  form.Render(f);
  EXPECT_EQ(f.At(0, 0), clBtnHighlight);
  EXPECT_EQ(f.At(1, 1), clBtnHighlight);
  // The right bevel takes the panel's last two columns, 98 and 99, mirroring the two highlight
  // pixels at the top left.
  EXPECT_EQ(f.At(99, 40), clBtnShadow);
  EXPECT_EQ(f.At(98, 40), clBtnShadow);
  EXPECT_EQ(f.At(50, 40), clBtnFace);
}

TEST_F(ControlFixture, theClientAreaFollowsTheOuterWidthLessTheFrame) {
  platform.SetOuterWidth(260);
  // An outer width of 260 gives a client width of 252, so the frame takes 8 px.
  EXPECT_EQ(form.ClientWidth(), 252);
  Frame f;
  form.Render(f);
  EXPECT_EQ(f.Width, 252);
}

}  // namespace

namespace {

TEST(FrameFill, aRectangleThatMissesTheFrameOrIsInsideOutFillsNothing) {
  Frame f(10, 10, clBlack);
  // In order: a rectangle past the right edge, one with right less than left, one of zero height,
  // and one wholly at negative coordinates.
  const TRect misses[] = {{20, 0, 30, 5}, {5, 5, 2, 8}, {0, 5, 10, 5}, {-10, -10, -1, -1}};
  for (const TRect& r : misses) f.Fill(r, clWhite);
  EXPECT_EQ(std::count(f.Pixels.begin(), f.Pixels.end(), clWhite), 0);
}

TEST_F(ControlFixture, repaintingASliverOfAPanelDrawsThatSliverAndNothingElse) {
  Frame whole;
  form.Render(whole);
  constexpr TColor kSentinel = Rgb(255, 0, 255);
  // Every pixel starts in a colour nothing paints, so any pixel the clipped render touches shows
  // up.
  Frame f(whole.Width, whole.Height, kSentinel);
  // One pixel inside the scene panel; the render must write exactly that pixel, matching the whole
  // render.
  const TRect sliver{60, 40, 61, 41};
  form.Render(f, sliver);
  for (int y = 0; y < f.Height; ++y)
    for (int x = 0; x < f.Width; ++x)
      ASSERT_EQ(f.At(x, y), sliver.Contains(x, y) ? whole.At(x, y) : kSentinel)
          << "at " << x << "," << y;
}

}  // namespace
