#include "app/qt/SceneWidget.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "app/qt/Driver.h"
#include "app/qt/FramePainter.h"
#include "app/qt/Shield.h"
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
}

void SceneWidget::Attach(TForm* form, Driver* driver) {
  form_ = form;
  driver_ = driver;
  update();
}

QSize SceneWidget::sizeHint() const {
  return form_ ? QSize(form_->ClientWidth(), form_->ClientHeight()) : QSize(168, 144);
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
    PaintFrame(painter, frame_, event->rect());
  });
}

void SceneWidget::Press(QMouseEvent* event) {
  if (!form_) return;
  const QPoint p = GamePoint(event->position());
  if (event->button() == Qt::LeftButton)
    driver_->Input([&] { form_->MouseDown(p.x(), p.y()); });
  else  // the other buttons click nothing; like any button they hide the hint
    driver_->Input([&] { form_->Mouse().HideHint(); });
}

void SceneWidget::mousePressEvent(QMouseEvent* event) {
  Press(event);
}

// The game tells double-clicks apart by itself: the second press is a press.
void SceneWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  Press(event);
}

void SceneWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!form_ || event->button() != Qt::LeftButton) return;
  const QPoint p = GamePoint(event->position());
  driver_->Input([&] { form_->MouseUp(p.x(), p.y()); });
}

void SceneWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!form_) return;
  const QPoint p = GamePoint(event->position());
  driver_->Input([&] { form_->MouseMove(p.x(), p.y()); });
  ShowPointerShape();
}

void SceneWidget::leaveEvent(QEvent*) {
  // The pointer went off the client area (to the menu, the frame or away): the game
  // hears of it as a move outside, which ends any hint.
  if (!form_ || QGuiApplication::mouseButtons() != Qt::NoButton) return;
  QPoint p = mapFromGlobal(QCursor::pos());
  if (rect().contains(p)) p = QPoint(-1, -1);
  driver_->Input([&] { form_->MouseMove(p.x(), p.y()); });
}

void SceneWidget::ShowPointerShape() {
  Shielded("cursor", [&] {
    const Qt::CursorShape shape = ShapeOf(form_->PointerCursor());
    if (cursor().shape() != shape) setCursor(shape);
  });
}
