#include "desktop/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "desktop/Texts.h"
#include "scene/Menu.h"

namespace {

// Qt reads '&' as the access letter's mark; the game's captions mean it literally.
QString Literal(std::string_view caption) {
  return FromView(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void AddOwnItems(QMenu& into, const std::vector<ShellMenuItem>& items, Language language) {
  for (const ShellMenuItem& own : items) {
    const QByteArray russian = own.caption.toUtf8();
    const QString caption = own.translated ? Literal(Translate(language, russian.toStdString()))
                                           : Literal(russian.toStdString());
    if (!own.items.empty()) {
      QMenu* sub = into.addMenu(caption);
      sub->setObjectName(own.name);
      AddOwnItems(*sub, own.items, language);
      continue;
    }
    QAction* action = into.addAction(caption);
    action->setObjectName(own.name);
    action->setCheckable(own.checkable);
    action->setChecked(own.checked);
    QObject::connect(action, &QAction::triggered, action, [act = own.act] {
      if (act) act();
    });
  }
}

template <typename Container>
void AddItems(Container& into, const TMenuItem& parent,
              const std::function<void(TMenuItem*)>& choose,
              const std::vector<ShellMenuItem>* shellItems, Language language) {
  for (TMenuItem* item : parent.Items()) {
    if (!item->Items().empty()) {
      QMenu* sub = into.addMenu(Literal(Translate(language, item->Caption())));
      sub->setObjectName(QString::fromStdString(item->Name()));
      if (shellItems && !shellItems->empty()) {
        AddOwnItems(*sub, *shellItems, language);
        sub->addSeparator();
        shellItems = nullptr;  // in the first sub-menu only
      }
      AddItems(*sub, *item, choose, nullptr, language);
      continue;
    }
    QAction* action = into.addAction(Literal(Translate(language, item->Caption())));
    action->setObjectName(QString::fromStdString(item->Name()));
    QObject::connect(action, &QAction::triggered, action, [choose, item] { choose(item); });
  }
}

}  // namespace

void BuildMenuBar(QMenuBar& bar, const TMainMenu& menu, std::function<void(TMenuItem*)> choose,
                  const std::vector<ShellMenuItem>& shellItems, Language language) {
  // A new game builds the bar again: the old sub-menus go with their items.
  // A choice in one of them may be what rebuilds the bar (a language), so they go once it
  // has run; out of the bar at once, so that nothing finds them meanwhile.
  for (QAction* action : bar.actions())
    if (QMenu* sub = action->menu()) {
      sub->setParent(nullptr);
      sub->deleteLater();
    }
  bar.clear();
  AddItems(bar, menu, choose, &shellItems, language);
}
