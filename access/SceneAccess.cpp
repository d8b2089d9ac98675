/*
 * Builds what a screen reader is told about the form at one moment: a fixed list of elements, a
 * sentence that describes the scene, and the sentences to announce for facts that changed between
 * two snapshots. Element does the shared work for every entry: it takes the shown bounds and
 * hit-tests their middle, and the scene and gauges then override its enabled flag. DescribeScene
 * supplies the scene element's name. Announcements compares two FactsOf snapshots taken by the
 * caller.
 */
#include "access/SceneAccess.h"

#include <array>

namespace {

// The elements of the action bar that a hint names, the feed button's showing picture
// standing for it.
const TImage* FeedButton(const TForm1& form) {
  // The first visible feed picture is the button; when none shows, Image6 stands for it.
  for (const TImage* picture : form.FeedPictures())
    if (picture->Visible()) return picture;
  return form.Image6;
}

TRect Middle(const TRect& r) {
  // Right and Bottom are exclusive, so pixels 10..19 give (10+20-1)/2 = 14, the lower middle; only
  // Left and Top of the result are used.
  return {(r.Left + r.Right - 1) / 2, (r.Top + r.Bottom - 1) / 2, 0, 0};
}

AccessibleElement Element(const TForm1& form, std::string key, AccessibleRole role,
                          std::string name, const TControl& control) {
  const TRect shows = control.VisibleClientBounds();
  // A control that is not showing, or whose shown part is empty, keeps its full client bounds as
  // its rectangle and stays disabled.
  const bool visible = control.Showing() && !shows.Empty();
  AccessibleElement e{
      std::move(key), role, std::move(name), visible ? shows : control.ClientBounds(), visible,
      false,          0};
  // A click reaches an element where it is the topmost enabled one under the pointer and
  // no box is open: the game refuses it otherwise.
  if (visible && !form.Modal()) {
    const TRect at = Middle(shows);
    // The element is enabled only if the control found at its middle pixel is this very control,
    // so one covered there counts as refused.
    e.enabled = form.ControlAt(at.Left, at.Top, true) == &control;
  }
  return e;
}

AccessibleElement Gauge(const TForm1& form, std::string key, const TLabel& caption,
                        const TGauge& gauge) {
  AccessibleElement e =
      Element(form, std::move(key), AccessibleRole::ProgressBar, caption.Caption(), gauge);
  e.enabled = e.visible;  // a gauge takes no clicks: it is available while it shows
  e.value = gauge.Progress();
  return e;
}

std::string TheDog(const TForm1& form) {
  // Checks run in order and the first that holds gives the sentence, so a shown grave wins over
  // any dog picture still visible.
  if (form.GraveShows()) return "Могила: собаки больше нет.";
  if (form.Image22->Visible()) return "Собака убегает.";
  if (form.Image3->Visible()) return "Падает яйцо.";
  if (form.DogInKennel()) return "Собака спит в будке.";
  if (form.Image13->Visible()) return "Собака забирается в будку.";
  if (form.Image14->Visible()) return "Собака выходит из будки.";
  if (form.DogLyingWeak()) return "Собака лежит без сил.";
  if (form.Image1->Visible() || form.Image4->Visible())
    return form.WalkingLeft() || form.WalkingRight() ? "Собака гуляет." : "Собака стоит.";
  // An empty result adds nothing to the description.
  return "";
}

std::string TheBird(const TForm1& form) {
  if (form.BirdFalls()) return "Подбитая птица падает.";
  if (form.BirdFlies() && form.Image19->Visible()) return "Летит птица.";
  if (form.Image20->Visible()) return "На траве лежит птица.";
  return "";
}

}  // namespace

std::vector<AccessibleElement> AccessibleElements(const TForm1& form) {
  AccessibleElement scene =
      Element(form, "scene", AccessibleRole::Scene, DescribeScene(form), *form.Panel1);
  // The scene's hit test is replaced: it counts as enabled whenever it shows.
  scene.enabled = scene.visible;
  return {
      scene,
      Element(form, "feed", AccessibleRole::Button, FeedButton(form)->Hint(), *FeedButton(form)),
      Element(form, "sleep", AccessibleRole::Button, form.Image10->Hint(), *form.Image10),
      Element(form, "heal", AccessibleRole::Button, form.Image17->Hint(), *form.Image17),
      Element(form, "play", AccessibleRole::Button, form.Image18->Hint(), *form.Image18),
      Element(form, "statistics", AccessibleRole::Link, form.Label4->Caption(), *form.Label4),
      Element(form, "hide-statistics", AccessibleRole::Link, form.Label5->Caption(), *form.Label5),
      Gauge(form, "food", *form.Label1, *form.Gauge1),
      Gauge(form, "sleep-gauge", *form.Label2, *form.Gauge2),
      Gauge(form, "mood", *form.Label3, *form.Gauge3),
  };
}

ClientPoint ClickPoint(const AccessibleElement& element) {
  const TRect at = Middle(element.rect);
  return {at.Left, at.Top};
}

std::string DescribeScene(const TForm1& form) {
  std::string text = form.IsNight() ? "Ночь." : "День.";
  for (const std::string& part : {TheDog(form), TheBird(form)})
    if (!part.empty()) text += " " + part;
  return text;
}

SceneFacts FactsOf(const TForm1& form) {
  return {form.IsNight(),   form.DogInKennel(),      form.DogLyingWeak(),
          form.BirdFlies(), form.Image22->Visible(), form.GraveShows()};
}

std::vector<std::string> Announcements(const SceneFacts& before, const SceneFacts& now) {
  // clang-format off
  const std::array<std::pair<bool, const char*>, 7> said{{
      {!before.night && now.night, "Наступила ночь."},
      {before.night && !now.night, "Наступило утро."},
      {!before.dogAsleep && now.dogAsleep, "Собака уснула в будке."},
      {!before.dogWeak && now.dogWeak, "Собака ослабла."},
      {!before.birdFlies && now.birdFlies, "Прилетела птица."},
      {!before.dogRunsAway && now.dogRunsAway, "Собака убегает."},
      {!before.grave && now.grave, "Собаки больше нет."},
  }};
  // clang-format on
  std::vector<std::string> out;
  // Only a fact that turned true is said, except that night turning false gives "Наступило утро.";
  // equal snapshots give an empty list.
  for (const auto& [changed, text] : said)
    if (changed) out.emplace_back(text);
  return out;
}
