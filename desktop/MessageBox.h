#pragma once

#include <QMessageBox>
#include <functional>

#include "lang/Language.h"

// The game's modal box: the given caption and text, one "OK" that Enter, Esc and the
// close button all press, no icon (or the error icon), centred on the screen. The text
// and the OK read in `language`.
class GameMessageBox : public QMessageBox {
  Q_OBJECT
 public:
  GameMessageBox(const QString& caption, const std::string& text, bool error, QWidget* parent,
                 Language language = Language::Russian);

  // The game writes a line break as a carriage return.
  static QString ShownText(const std::string& text);

  // The player has answered the box (its OK, Enter, Esc or the close button): it has
  // just been hidden, and its loop ends as soon as this returns.
  std::function<void()> OnAnswered;

 protected:
  void showEvent(QShowEvent* event) override;
};
