/*
 * Shows the game's hint in a frameless tooltip label in the info colours that takes neither focus
 * nor input. Present translates the text, adds the action's key, and has HintPlace put the box by
 * the pointer inside the free area of the screen that holds the pointer.
 */
#include "desktop/HintBox.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "desktop/Placement.h"
#include "desktop/Texts.h"
#include "pixels/Frame.h"

namespace {
// Below the pointer's tip, clear of the arrow itself, as desktop hints sit.
constexpr QPoint kBelowPointer{0, 20};
}  // namespace

HintBox::HintBox(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                         Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("hint"));
  setTextFormat(Qt::PlainText);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setMargin(2);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor::fromRgb(clInfoBk));
  colours.setColor(QPalette::WindowText, QColor::fromRgb(clWindowText));
  setPalette(colours);
  setAutoFillBackground(true);
}

void HintBox::Present(const HintState& hint, const QWidget& client, Language language,
                      std::optional<char> key) {
  if (!hint.Visible) {
    hide();
    return;
  }
  QString text = Tr(language, hint.Text);
  if (key) text += QStringLiteral(" (%1)").arg(QLatin1Char(*key));
  // The same text is already showing: returning here keeps the box where it first appeared while
  // the pointer moves on the element.
  if (isVisible() && text == this->text()) return;
  setText(text);
  adjustSize();
  // The hint's point is in client pixels; the screen is looked up by its global position.
  const QPoint pointer = client.mapToGlobal(QPoint(hint.X, hint.Y));
  const QScreen* screen = QGuiApplication::screenAt(pointer);
  // A point on no screen falls back to the client's own screen.
  if (!screen) screen = client.screen();
  move(HintPlace(pointer, size(), screen->availableGeometry(), kBelowPointer));
  show();
}
