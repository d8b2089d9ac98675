#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// One answer of a question the window asks: its button and what it does.
struct Answer {
  QString label;
  std::function<void()> act;
  bool escape = false;  // what Esc and the close button choose
};

// Asks the player a question of the program's own (not the game's: continue a kept game,
// start again), modal for the whole program and without a loop of its own: it returns at
// once, and the answer chosen runs when the player chooses. The first answer is the
// default; Esc or the close button choose the one marked `escape` (or the last). The box
// is named `name` for tests.
void Ask(QWidget* parent, const QString& name, const QString& title, const QString& text,
         std::vector<Answer> answers);
