#pragma once

#include <QMessageBox>

// The game's modal box: the given caption and text, one "OK" that Enter, Esc and the
// close button all press, no icon (or the error icon), centred on the screen.
class GameMessageBox : public QMessageBox {
  Q_OBJECT
 public:
  GameMessageBox(const QString& caption, const std::string& text, bool error, QWidget* parent);

  // The game writes a line break as a carriage return.
  static QString ShownText(const std::string& text);

 protected:
  void showEvent(QShowEvent* event) override;
};
