#include "desktop/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "scene/Menu.h"

namespace {

// Qt reads '&' as the access letter's mark; the game's captions mean it literally.
QString Literal(const std::string& caption) {
  return QString::fromStdString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

template <typename Container>
void AddItems(Container& into, const TMenuItem& parent,
              const std::function<void(TMenuItem*)>& choose) {
  for (TMenuItem* item : parent.Items()) {
    if (!item->Items().empty()) {
      QMenu* sub = into.addMenu(Literal(item->Caption()));
      sub->setObjectName(QString::fromStdString(item->Name()));
      AddItems(*sub, *item, choose);
      continue;
    }
    QAction* action = into.addAction(Literal(item->Caption()));
    action->setObjectName(QString::fromStdString(item->Name()));
    QObject::connect(action, &QAction::triggered, action, [choose, item] { choose(item); });
  }
}

}  // namespace

void BuildMenuBar(QMenuBar& bar, const TMainMenu& menu, std::function<void(TMenuItem*)> choose) {
  AddItems(bar, menu, choose);
}
