/*
 * Plays one game with a seeded random player that serves as the replay Runner's event source. The
 * runner asks Event for events by index, and Plan appends new ones lazily, choosing from what the
 * form shows at that moment, so the events form a script the replay tool can play again. The
 * constructor wires the runner's hooks. The user's checks run inside Watched, which keeps the
 * first BrokenRule and stops the runner; Play then throws it. Optionally Repaint keeps a screen
 * updated from the damaged areas and compares it with a full drawing every 200 passes. Every
 * random draw takes from the shared rng_.
 */
#include "RandomGame.h"

#include <algorithm>
#include <sstream>

#include "Invariants.h"

namespace {

using Json = nlohmann::json;
using Kind = ScriptEvent::Kind;

}  // namespace

RandomGame::RandomGame(std::mt19937_64& rng, std::int64_t limit) : rng_(rng), limit_(limit) {
  // Players of every pace: some hardly look after the dog at all.
  constexpr double kPaces[] = {120, 400, 900, 2500, 7000};
  // One pace is chosen per game; a larger mean means longer pauses between actions.
  pace_ = kPaces[Uniform(0, static_cast<int>(std::size(kPaces)) - 1)];
  // The first dump falls somewhere in the first 5 s.
  nextDump_ = Uniform(0, 5000);

  RunHooks hooks;
  // Inside the game's handlers: a broken rule stops the run rather than go through them.
  hooks.AfterHandler = [this](const TForm1& form, const std::string& handler) {
    // The user's checks go through Watched, so a BrokenRule stops the runner instead of unwinding
    // through the game's handlers.
    if (AfterHandler) Watched([&] { AfterHandler(form, handler); });
  };
  hooks.OnBox = [this](const std::string& text) {
    if (OnBox) Watched([&] { OnBox(text); });
  };
  hooks.BeforeStep = [this](TForm1& form, std::int64_t) { Repaint(form); };
  // In jerky mode the next pass comes 1 to 25 ms later, or with probability 0.002 after a stall of
  // 200 to 3000 ms. Otherwise it comes at the clock's next due timer, falling back to t - 1 when
  // nothing is due.
  hooks.NextPass = [this](std::int64_t now, std::int64_t t) -> std::int64_t {
    if (jerky_) return now + (Chance(0.002) ? Uniform(200, 3000) : Uniform(1, 25));
    const auto due = runner_->Form().GameClock().NextDue();  // the tool's own passes
    return due ? *due : t - 1;
  };
  // The runner is built last, after the hooks capture this; its output goes through output_ into
  // kept_.
  runner_ = std::make_unique<Runner>(static_cast<EventSource&>(*this), output_, std::move(hooks));
}

void RandomGame::KeepOutput(bool keep) {
  kept_.keep = keep;
  // With nextDump_ at limit_, the test nextDump_ < limit_ in Plan never holds, so only the final
  // dump at the limit is planned.
  if (!keep) nextDump_ = limit_;
}

void RandomGame::JerkyRealTimeClock() {
  jerky_ = true;
  runner_->Form().GameClock().SetRealTime(true, Clock::kRealTimeCatchUp);  // as the window runs it
}

void RandomGame::Play() {
  // Throws the kept BrokenRule from a hook if there is one, otherwise a BrokenRule carrying the
  // runner's failure text.
  if (runner_->Run() != kRunSucceeded) throw broken_.value_or(BrokenRule{runner_->Failure()});
  Repaint(runner_->Form());
}

void RandomGame::Watched(const std::function<void()>& check) {
  try {
    check();
  } catch (const BrokenRule& broken) {
    // Only the first rule is kept, but every later one still stops the runner.
    if (!broken_) broken_ = broken;
    runner_->Stop(broken.what);
  }
}

const ScriptEvent* RandomGame::Event(std::size_t index, const TForm1& form) {
  // Each Plan call appends at least one event. Planning stops only after the final dump, after
  // which any index past the end gives nullptr and ends the events.
  while (index >= events_.size()) {
    if (lastPlanned_) return nullptr;
    Plan(form);
  }
  return &events_[index];
}

void RandomGame::Repaint(TForm1& form) {
  if (!checkRepaints_) return;
  // Each pass draws only the areas the game marked into screen_.
  form.Render(screen_, form.TakeDamage());
  if (++passes_ % 200 != 0) return;
  // A fresh drawing, in memory kept from the last one.
  whole_.Resize(form.ClientWidth(), form.ClientHeight(), clBtnFace);
  form.Render(whole_);
  if (whole_.Pixels == screen_.Pixels) return;
  // The first differing pixel's index splits into x = at % Width and y = at / Width; with Width
  // 200, index 1005 is pixel 5,5.
  const auto at = static_cast<int>(
      std::mismatch(whole_.Pixels.begin(), whole_.Pixels.end(), screen_.Pixels.begin()).first -
      whole_.Pixels.begin());
  std::ostringstream s;
  s << "the screen repainted from the marked areas differs from a whole drawing at pixel "
    << at % whole_.Width << "," << at / whole_.Width << std::hex << ": 0x" << screen_.Pixels[at]
    << " instead of 0x" << whole_.Pixels[at];
  throw BrokenRule{s.str()};
}

std::vector<nlohmann::json> RandomGame::Output() const {
  std::vector<nlohmann::json> lines;
  std::istringstream text(kept_.text);
  // Each kept line is parsed as one JSON value, matching how the replay tool's output is read.
  for (std::string line; std::getline(text, line);) lines.push_back(Json::parse(line));
  return lines;
}

std::string RandomGame::Script() const {
  std::string s;
  for (const ScriptEvent& ev : events_) s += FormatScriptLine(ev) + '\n';
  return s;
}

void RandomGame::Add(Kind kind, std::int64_t t, int x, int y) {
  ScriptEvent ev;
  // Event times never go backwards. For example, a dump due at 4800 after an event at 5000 is
  // stamped 5000. Line numbers count from 1.
  ev.t = std::max(t, planned_);
  ev.kind = kind;
  ev.x = x;
  ev.y = y;
  ev.line = static_cast<std::int64_t>(events_.size()) + 1;
  planned_ = ev.t;
  events_.push_back(ev);
}

std::int64_t RandomGame::Pause(double meanMs) {
  // Mostly quick, now and then a long wait; a few events share a millisecond.
  if (Chance(0.05)) return 0;
  std::exponential_distribution<double> pause(1.0 / meanMs);
  const double ms = pause(rng_) * (Chance(0.03) ? 20.0 : 1.0);
  return static_cast<std::int64_t>(std::min(ms, 120000.0));
}

int RandomGame::Uniform(int low, int high) {
  // Both ends are included.
  return std::uniform_int_distribution<int>(low, high)(rng_);
}

bool RandomGame::Chance(double p) {
  return std::bernoulli_distribution(p)(rng_);
}

RandomGame::Point RandomGame::Around(const TForm1& f, const TControl* c, int jitter) {
  const TRect r = c->VisibleClientBounds();
  // A control with no visible area gets a random point over the window with a 5 px margin.
  // Otherwise the point lies in its rectangle widened by jitter: Left 10, Right 30 and jitter 2
  // give x from 8 to 31.
  if (r.Empty()) return {Uniform(-5, f.ClientWidth() + 5), Uniform(-5, 150)};
  return {Uniform(r.Left - jitter, r.Right - 1 + jitter),
          Uniform(r.Top - jitter, r.Bottom - 1 + jitter)};
}

RandomGame::Point RandomGame::Target(const TForm1& f) {
  // The weights follow the screen. Food at 40 or below raises Feed from 15 to 40, and the bird
  // weighs 60 only while Image19 shows with the cross cursor, and 0 otherwise.
  const bool night = f.Image11->Visible();
  const bool weak = f.Image15->Visible() || f.Image16->Visible();
  const bool hungry = f.Food() <= 40;
  const bool birdInSight = f.Image19->Visible() && f.Image19->Cursor() == TCursor::crCross;
  enum { Feed, Sleep, Heal, Play, Link, Dog, Bird, Sky, Anywhere };
  std::discrete_distribution<int> pick({
      hungry ? 40.0 : 15.0,  // Feed
      night ? 25.0 : 5.0,    // Sleep
      weak ? 30.0 : 4.0,     // Heal
      night ? 3.0 : 8.0,     // Play
      3.0,                   // Link
      6.0,                   // Dog
      birdInSight ? 60.0 : 0.0,
      5.0,  // Sky
      6.0,  // Anywhere
  });
  // Aims at the last visible one of Image7 to Image9, or at Image6 when none of them shows.
  const TImage* feed = f.Image6;
  for (const TImage* p : {f.Image7, f.Image8, f.Image9})
    if (p->Visible()) feed = p;
  switch (pick(rng_)) {
    case Feed:
      return Around(f, feed, 2);
    case Sleep:
      return Around(f, f.Image10, 2);
    case Heal:
      return Around(f, f.Image17, 2);
    case Play:
      return Around(f, f.Image18, 2);
    case Link:
      // Aims at whichever statistics label is visible; when Label4 is hidden, Label5 is used.
      return Around(f, f.Label4->Visible() ? f.Label4 : f.Label5, 1);
    case Dog:
      return Around(f, f.Image1, 1);
    case Bird:
      return Around(f, f.Image19, 0);
    case Sky:
      return {Uniform(0, 168), Uniform(0, 40)};
    default:
      // Anywhere reaches up to 10 px beyond the window on each side.
      return {Uniform(-10, f.ClientWidth() + 10), Uniform(-10, 155)};
  }
}

void RandomGame::Plan(const TForm1& form) {
  const bool boxOpen = form.Modal();
  // An open box lengthens the mean pause to 4000 ms.
  const std::int64_t t = planned_ + Pause(boxOpen ? 4000 : pace_);
  // A due dump takes this whole call and the drawn t is dropped. For example, with nextDump_ at
  // 6000 and t at 6400, the dump is stamped 6000 and the next one falls 3000 to 9000 ms later.
  if (nextDump_ <= t && nextDump_ < limit_) {
    Add(Kind::Dump, nextDump_);
    nextDump_ += Uniform(3000, 9000);
    return;
  }
  // Reaching the limit plans the closing dump at the limit and ends planning, so Event returns
  // nullptr from then on.
  if (t >= limit_) {
    Add(Kind::Dump, limit_);
    lastPlanned_ = true;
    return;
  }
  if (boxOpen && Chance(0.6)) {
    Add(Kind::Dismiss, t);
    return;
  }

  const bool over = form.Image21->Visible() || form.Image22->Visible();
  enum { Click, Split, Double, Move, Resize, Dismiss, Close };
  // Close weighs 2 once the grave or Image22 shows, against 0.02 before; of the total 75.52
  // otherwise, Click takes about two thirds.
  std::discrete_distribution<int> pick({50.0, 8.0, 6.0, 10.0, 0.5, 1.0, over ? 2.0 : 0.02});
  switch (pick(rng_)) {
    case Click: {
      const Point p = Target(form);
      Add(Kind::Click, t, p.x, p.y);
      break;
    }
    case Split: {
      // Down on one place, maybe a wander, up on the same place or another.
      const Point p = Target(form);
      Add(Kind::Press, t, p.x, p.y);
      // One release in five comes in the same millisecond as its press.
      std::int64_t at = t + (Chance(0.2) ? 0 : Pause(300));
      Point q = Chance(0.6) ? p : Target(form);
      if (Chance(0.4)) {
        const Point m = Target(form);
        Add(Kind::Move, at, m.x, m.y);
        at += Pause(200);
      }
      Add(Kind::Release, at, q.x, q.y);
      break;
    }
    case Double: {
      // Inside or just outside the double-click's time and distance.
      const Point p = Target(form);
      Add(Kind::Click, t, p.x, p.y);
      // The second click comes 0 to 560 ms later, within 3 px of the first.
      Add(Kind::Click, t + Uniform(0, 560), p.x + Uniform(-3, 3), p.y + Uniform(-3, 3));
      break;
    }
    case Move: {
      const Point p = Target(form);
      Add(Kind::Move, t, p.x, p.y);
      break;
    }
    case Resize:
      // Mostly about the slide-out's widths, now and then far beyond the limits.
      Add(Kind::Resize, t, Chance(0.9) ? Uniform(100, 400) : Uniform(100, 2100));
      break;
    case Dismiss:
      Add(Kind::Dismiss, t);
      break;
    default:
      Add(Kind::Close, t);
      break;
  }
}
