#pragma once

#include <QPoint>
#include <QWidget>

#include "desktop/FramePainter.h"
#include "pixels/Frame.h"

class GameInput;
class QMouseEvent;
class TForm;

// The window's client area: paints the game's frame, one logical pixel per game pixel,
// and hands the left button and the pointer to the game in game pixels.
class SceneWidget : public QWidget {
  Q_OBJECT
 public:
  explicit SceneWidget(QWidget* parent);

  void Attach(TForm* form, GameInput* input);
  TForm* Form() const { return form_; }
  GameInput* Input() const { return input_; }
  // After each pass: tells a screen reader what changed (desktop/AccessibleScene.h).
  void ReportChanges();
  QSize sizeHint() const override;

  // The game pixel under a logical position.
  static QPoint GamePoint(const QPointF& logical);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Press(QMouseEvent* event);
  void ShowPointerShape();

  TForm* form_ = nullptr;
  GameInput* input_ = nullptr;
  Frame frame_;  // what was last drawn; kept between paints
  FramePainter framePainter_;
};
