#include "desktop/SceneWidget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "desktop/AccessibleScene.h"
#include "desktop/FramePainter.h"
#include "desktop/GameInput.h"
#include "desktop/GameWindow.h"
#include "desktop/Shield.h"
#include "scene/Form.h"

namespace {

Qt::CursorShape ShapeOf(TCursor cursor) {
  switch (cursor) {
    case TCursor::crCross:
      return Qt::CrossCursor;
    case TCursor::crHandPoint:
      return Qt::PointingHandCursor;
    case TCursor::crDefault:
      break;
  }
  return Qt::ArrowCursor;
}

}  // namespace

SceneWidget::SceneWidget(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("scene"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  InstallSceneAccess();
}

void SceneWidget::Attach(TForm* form, GameInput* input) {
  form_ = form;
  input_ = input;
  update();
}

void SceneWidget::ReportChanges() {
  RefreshSceneAccess(*this);
}

QSize SceneWidget::sizeHint() const {
  return form_ ? QSize(form_->ClientWidth(), form_->ClientHeight()) : GameWindow::kStoredClient;
}

QPoint SceneWidget::GamePoint(const QPointF& logical) {
  return {static_cast<int>(std::floor(logical.x())), static_cast<int>(std::floor(logical.y()))};
}

void SceneWidget::paintEvent(QPaintEvent* event) {
  Shielded("paint", [&] {
    QPainter painter(this);
    if (!form_) {
      painter.fillRect(event->rect(), QColor::fromRgb(clBtnFace));
      return;
    }
    // One game pixel more on each side: at a fractional scale a device pixel on the
    // edge of the area may show its neighbour.
    const QRect area = event->rect().adjusted(-1, -1, 1, 1);
    form_->Render(frame_, TRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    framePainter_.Paint(painter, frame_, event->rect());
  });
}

void SceneWidget::Press(QMouseEvent* event) {
  if (!input_) return;
  if (event->button() == Qt::LeftButton)
    input_->Press(GamePoint(event->position()));
  else  // the other buttons click nothing; like any button they hide the hint
    input_->HideHint();
}

void SceneWidget::mousePressEvent(QMouseEvent* event) {
  Press(event);
}

// The game tells double-clicks apart by itself: the second press is a press.
void SceneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  Press(event);
}

void SceneWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!input_ || event->button() != Qt::LeftButton) return;
  input_->Release(GamePoint(event->position()));
}

void SceneWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!input_) return;
  input_->Move(GamePoint(event->position()));
  ShowPointerShape();
}

void SceneWidget::leaveEvent(QEvent*) {
  // The pointer went off the client area (to the menu, the frame or away): the game
  // hears of it as a move outside, which ends any hint.
  if (!input_ || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  QPoint p = mapFromGlobal(QCursor::pos());
  if (rect().contains(p)) p = QPoint(-1, -1);
  input_->Move(p);
}

void SceneWidget::ShowPointerShape() {
  if (!form_) return;
  Shielded("cursor", [&] {
    const Qt::CursorShape shape = ShapeOf(form_->PointerCursor());
    if (cursor().shape() != shape) setCursor(shape);
  });
}
