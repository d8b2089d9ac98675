#pragma once

#include <string>
#include <vector>

#include "game/TForm1.h"
#include "pixels/Geometry.h"

// What a screen reader is told about the window's drawn scene: the elements a player can
// read or press, the scene in a sentence or two, and what changed between two moments.
// Every shell shows the same; texts are in the game's language.

enum class AccessibleRole {
  Scene,        // the picture: its name is the description of what it shows
  Button,       // an action of the bar
  Link,         // the statistics slide-out's two links
  ProgressBar,  // a gauge
};

struct AccessibleElement {
  std::string key;  // stable for the element's place in the list ("feed", "food" ...)
  AccessibleRole role;
  std::string name;  // what the player reads: the hint, the caption, the description
  TRect rect;        // in client pixels: what of it shows, or all of it where nothing does (the
                     // gauges, slid shut, lie past the client area)
  bool visible;      // some of it shows in the client area
  bool enabled;      // a click at its middle reaches it now (no box open, not refused)
  int value;         // a gauge's value, 0 to 100; 0 for the others
};

// The elements in a fixed order, whatever the state: the scene, the feed, sleep, heal and
// play buttons, the two links, the food, sleep and mood gauges.
std::vector<AccessibleElement> AccessibleElements(const TForm1& form);

struct ClientPoint {
  int x = 0;
  int y = 0;
  bool operator==(const ClientPoint&) const = default;
};

// Where a click on the element lands: the middle of its rectangle, as a player aims.
ClientPoint ClickPoint(const AccessibleElement& element);

// The scene in short sentences: the time of day, the dog, the bird ("Ночь. Собака спит в
// будке.").
std::string DescribeScene(const TForm1& form);

// The few facts worth announcing when they change.
struct SceneFacts {
  bool night = false;
  bool dogAsleep = false;
  bool dogWeak = false;
  bool birdFlies = false;
  bool dogRunsAway = false;
  bool grave = false;
  bool operator==(const SceneFacts&) const = default;
};

SceneFacts FactsOf(const TForm1& form);

// The sentences to say for what changed from `before` to `now`, in the order above
// ("Наступила ночь.", "Собака уснула в будке." ...); none where nothing worth saying did.
std::vector<std::string> Announcements(const SceneFacts& before, const SceneFacts& now);
