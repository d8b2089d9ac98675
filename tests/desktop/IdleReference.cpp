// The yardstick for the game's idle cost: about the least a Qt Widgets program can do
// that animates like the idle game. A window of the game's client size moves a 17 x 17
// square (the dog's size) one pixel every 40 ms and repaints only where it was and is.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class MovingSquare : public QWidget {
 public:
  MovingSquare() {
    setWindowTitle(QStringLiteral("idle reference"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(168, 144);
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
    timer_.start(40);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0xE0, 0xFF, 0xFA));
    painter.fillRect(Square(), QColor(0x80, 0x60, 0x20));
  }

 private:
  QRect Square() const { return {left_, 80, 17, 17}; }

  void Step() {
    const QRect before = Square();
    left_ = (left_ + 1) % (width() - 17);
    update(before.united(Square()));
  }

  QTimer timer_;
  int left_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  MovingSquare square;
  square.show();
  return QApplication::exec();
}
