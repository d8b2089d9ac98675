/*
 * Builds a question box whose buttons carry their answer's index as a property; on finished, the
 * clicked button is mapped back to that index and its act runs, and the box deletes itself once
 * closed.
 */
#include "desktop/Question.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

void Ask(QWidget* parent, const QString& name, const QString& title, const QString& text,
         std::vector<Answer> answers) {
  auto* box = new QMessageBox(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  box->setObjectName(name);
  box->setTextFormat(Qt::PlainText);
  box->setWindowModality(Qt::ApplicationModal);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Shared, so the connected lambda keeps the acts alive as long as the box.
  auto acts = std::make_shared<std::vector<std::function<void()>>>();
  for (std::size_t i = 0; i < answers.size(); ++i) {
    QPushButton* button = box->addButton(answers[i].label, QMessageBox::ActionRole);
    button->setProperty("answer", static_cast<int>(i));
    if (i == 0) box->setDefaultButton(button);
    // A later answer marked escape takes over from an earlier one; the last is chosen only when
    // none was set before it.
    if (answers[i].escape || (i + 1 == answers.size() && !box->escapeButton()))
      box->setEscapeButton(button);
    acts->push_back(std::move(answers[i].act));
  }
  // Every way of answering ends in `finished`; Esc and the close button press the escape
  // button, so that clickedButton() is always one of them.
  QObject::connect(box, &QDialog::finished, box, [box, acts] {
    const QAbstractButton* clicked = box->clickedButton();
    const int i =
        clicked ? clicked->property("answer").toInt() : static_cast<int>(acts->size()) - 1;
    if (i >= 0 && i < static_cast<int>(acts->size()) && (*acts)[static_cast<std::size_t>(i)])
      (*acts)[static_cast<std::size_t>(i)]();
  });
  box->show();
}
