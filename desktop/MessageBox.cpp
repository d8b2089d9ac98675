#include "desktop/MessageBox.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "desktop/Texts.h"

GameMessageBox::GameMessageBox(const QString& caption, const std::string& text, bool error,
                               QWidget* parent, Language language)
    : QMessageBox(error ? QMessageBox::Critical : QMessageBox::NoIcon, caption,
                  ShownText(Tr(language, text).toStdString()), QMessageBox::NoButton, parent) {
  setTextFormat(Qt::PlainText);
  setWindowModality(Qt::ApplicationModal);
  QPushButton* ok = addButton(Tr(language, "OK"), QMessageBox::AcceptRole);
  setDefaultButton(ok);
  setEscapeButton(ok);
  // Every way of answering ends here; a button's click does not pass through done().
  connect(this, &QDialog::finished, this, [this] {
    if (OnAnswered) OnAnswered();
  });
}

QString GameMessageBox::ShownText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

void GameMessageBox::showEvent(QShowEvent* event) {
  // The base class sizes the box and places it over its parent; the game wants it in
  // the middle of the screen, whatever the main window's place.
  QMessageBox::showEvent(event);
  QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect frame = frameGeometry();
  const QPoint centre = screen->availableGeometry().center();
  move(centre - QPoint(frame.width() / 2, frame.height() / 2));
}
