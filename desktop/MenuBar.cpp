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
              const std::function<void(TMenuItem*)>& choose,
              const std::vector<ShellMenuItem>* shellItems) {
  for (TMenuItem* item : parent.Items()) {
    if (!item->Items().empty()) {
      QMenu* sub = into.addMenu(Literal(item->Caption()));
      sub->setObjectName(QString::fromStdString(item->Name()));
      if (shellItems && !shellItems->empty()) {
        for (const ShellMenuItem& own : *shellItems) {
          QAction* action = sub->addAction(own.caption);
          action->setObjectName(own.name);
          action->setCheckable(own.checkable);
          QObject::connect(action, &QAction::triggered, action, [act = own.act] { act(); });
        }
        sub->addSeparator();
        shellItems = nullptr;  // in the first sub-menu only
      }
      AddItems(*sub, *item, choose, nullptr);
      continue;
    }
    QAction* action = into.addAction(Literal(item->Caption()));
    action->setObjectName(QString::fromStdString(item->Name()));
    QObject::connect(action, &QAction::triggered, action, [choose, item] { choose(item); });
  }
}

}  // namespace

void BuildMenuBar(QMenuBar& bar, const TMainMenu& menu, std::function<void(TMenuItem*)> choose,
                  const std::vector<ShellMenuItem>& shellItems) {
  // A new game builds the bar again: the old sub-menus go with their items.
  for (QAction* action : bar.actions())
    if (QMenu* sub = action->menu()) sub->deleteLater();
  bar.clear();
  AddItems(bar, menu, choose, &shellItems);
}
