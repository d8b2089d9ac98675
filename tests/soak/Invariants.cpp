/*
 * Checks the game's rules on a form after a handler has run, and counts what happened in a
 * session. Check tests the gauges, day and night, exclusive timer pairs, the dog's line, timers
 * that must keep running, and the feed bar, and throws on the first broken rule. Four flags
 * persist between calls, so a rule about a timer stopped for good or an emptied bar compares each
 * check with the ones before it; one Invariants therefore belongs to one game. Tally::Count,
 * called after each handler, keeps per-handler run counts and detects timer edges against the
 * state at its previous call, which NewGame clears.
 */
#include "Invariants.h"

#include <initializer_list>
#include <sstream>

namespace {

// Throws BrokenRule rather than a std::exception, so the game's handlers do not catch it as their
// own error.
[[noreturn]] void Broken(const std::string& what) {
  throw BrokenRule{what};
}

std::string On(bool value) {
  return value ? "on" : "off";
}

}  // namespace

void Invariants::Check(const TForm1& f) {
  // Every gauge holds 0, 10, ..., 100.
  for (const TGauge* g : {f.Gauge1, f.Gauge2, f.Gauge3}) {
    // For example, 55 fails the multiple-of-ten test and 110 fails the range test.
    const int p = g->Progress();
    if (p < 0 || p > 100 || p % 10 != 0)
      Broken(g->Name() + " holds " + std::to_string(p) + ", not one of 0, 10, ..., 100");
  }

  // Exactly one of day and night, pictures and timers together.
  const bool day = f.Image2->Visible() && f.Image5->Visible() && !f.Image11->Visible() &&
                   !f.Image12->Visible() && f.Timer9->Enabled() && !f.Timer10->Enabled();
  // Each side needs all six conditions, so one stray picture or timer breaks both. The message
  // then lists all six: pictures print as 1 or 0, timers as on or off.
  const bool night = f.Image11->Visible() && f.Image12->Visible() && !f.Image2->Visible() &&
                     !f.Image5->Visible() && f.Timer10->Enabled() && !f.Timer9->Enabled();
  if (!day && !night) {
    std::ostringstream s;
    s << "neither day nor night: Image2 " << f.Image2->Visible() << ", Image5 "
      << f.Image5->Visible() << ", Image11 " << f.Image11->Visible() << ", Image12 "
      << f.Image12->Visible() << ", Timer9 " << On(f.Timer9->Enabled()) << ", Timer10 "
      << On(f.Timer10->Enabled());
    Broken(s.str());
  }

  // Pairs of timers that exclude each other.
  const std::pair<const TTimer*, const TTimer*> pairs[] = {
      {f.Timer1, f.Timer2}, {f.Timer24, f.Timer25}, {f.Timer17, f.Timer18}};
  // Only both running together breaks the rule; both stopped is allowed.
  for (const auto& [a, b] : pairs)
    if (a->Enabled() && b->Enabled()) Broken(a->Name() + " and " + b->Name() + " both run");

  // The dog's line on the grass never moves.
  if (f.Image1->Top() != 80) Broken("Image1 stands at top " + std::to_string(f.Image1->Top()));

  // Timers that nothing ever stops.
  for (const TTimer* t : {f.Timer4, f.Timer11, f.Timer13, f.Timer19, f.Timer20, f.Timer21,
                          f.Timer22, f.Timer28, f.Timer30, f.Timer33, f.Timer34})
    if (!t->Enabled()) Broken(t->Name() + " was stopped");

  // Timers that nothing ever starts again once they are stopped.
  auto stopsForGood = [](const TTimer* t, bool& stopped) {
    // The check comes before the recording. The call that first sees the timer stopped only sets
    // the flag, and a later call that finds it running throws.
    if (stopped && t->Enabled()) Broken(t->Name() + " runs again after it was stopped");
    if (!t->Enabled()) stopped = true;
  };
  stopsForGood(f.Timer15, lossCheckStopped_);
  stopsForGood(f.Timer31, runAwayCheckStopped_);
  stopsForGood(f.Timer35, gameClockStopped_);

  // Exactly one feed picture shows until the action bar is emptied, which happens only
  // after a loss (the grave) or once the running dog has passed top 90, and for good.
  const TImage* const feed[] = {f.Image6, f.Image7, f.Image8, f.Image9};
  // The bar counts as empty only when no feed picture shows and none of Image10, Image17 or
  // Image18 shows.
  int feedShown = 0;
  for (const TImage* p : feed) feedShown += p->Visible() ? 1 : 0;
  bool barEmpty = feedShown == 0;
  for (const TImage* b : {f.Image10, f.Image17, f.Image18}) barEmpty = barEmpty && !b->Visible();
  // Once an emptying has been seen, any visible button on the bar breaks the rule, whatever the
  // time of day.
  if (actionBarEmptied_ && !barEmpty) Broken("an action button shows again on the emptied bar");
  // On a bar not yet emptied, anything but one feed picture is either a wrong count, which throws,
  // or the emptying itself. The emptying is accepted only with the grave Image21 visible or
  // Image22 below top 90.
  if (!actionBarEmptied_ && feedShown != 1) {
    if (!barEmpty)
      Broken(std::to_string(feedShown) + " feed pictures show on a bar that is not emptied");
    if (!f.Image21->Visible() && f.Image22->Top() <= 90)
      Broken("the action bar was emptied with no grave and no dog past top 90");
    actionBarEmptied_ = true;
  }
}

void Tally::Count(const TForm1& f, std::string_view handler) {
  // The map's std::less<> lets find take the string_view without building a string; a std::string
  // key is created only the first time a handler is seen.
  auto it = runs_.find(handler);
  if (it == runs_.end()) it = runs_.emplace(std::string(handler), 0).first;
  ++it->second;

  // Counts edges against the previous call. Shots count Timer26 going from off to on, walk-ins
  // count Timer8 going from off to on. Fetches count Timer27 going from on to off, but only when
  // Timer27Timer itself was the handler that ran.
  const bool fall = f.Timer26->Enabled();
  if (fall && !fall_) ++shots_;
  fall_ = fall;
  const bool fetch = f.Timer27->Enabled();
  if (!fetch && fetch_ && handler == "Timer27Timer") ++fetches_;
  fetch_ = fetch;
  const bool walkIn = f.Timer8->Enabled();
  if (walkIn && !walkIn_) ++walkIns_;
  walkIn_ = walkIn;
}

int Tally::Runs(const std::string& handler) const {
  const auto it = runs_.find(handler);
  // A handler that never ran counts 0 rather than being inserted.
  return it == runs_.end() ? 0 : it->second;
}

int Tally::Messages(const std::string& text) const {
  const auto it = messages_.find(text);
  return it == messages_.end() ? 0 : it->second;
}

std::string Tally::Summary() const {
  std::ostringstream s;
  // Feed clicks sum the four feed pictures' handlers, and slide-out steps sum Timer17Timer and
  // Timer18Timer.
  s << games_ << " games; " << Runs("Timer9Timer") << " nightfalls; feed clicks "
    << Runs("Image6Click") + Runs("Image7Click") + Runs("Image8Click") + Runs("Image9Click")
    << "; heals " << Runs("Image17Click") << "; hunts " << Runs("Image18Click") << "; shots "
    << shots_ << "; fetches " << fetches_ << "; kennel visits " << walkIns_ << "; slide-out steps "
    << Runs("Timer17Timer") + Runs("Timer18Timer") << "; messages:";
  for (const auto& [text, n] : messages_) {
    std::string shown = text;
    // Each carriage return becomes the two characters backslash and r, so a message stays on one
    // printed line. Searching again from the start always ends, because the replacement contains
    // no carriage return.
    for (std::size_t cr; (cr = shown.find('\r')) != std::string::npos;) shown.replace(cr, 1, "\\r");
    s << " \"" << shown << "\" x" << n;
  }
  return s.str();
}
