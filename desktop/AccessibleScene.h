#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QString>
#include <vector>

#include "access/SceneAccess.h"

class SceneWidget;

// The drawn scene as a screen reader sees it: the client area holds the game's
// accessible elements (access/SceneAccess.h) as children, read from the game each time
// they are asked for. After each pass Refresh tells what changed as accessibility events:
// names, values, states and places, the scene's description as its name and what is
// worth announcing as its description.
class AccessibleScene : public QAccessibleWidget {
 public:
  explicit AccessibleScene(SceneWidget* widget);
  ~AccessibleScene() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

  // The elements as they are now; none while no game is attached.
  std::vector<AccessibleElement> Elements() const;
  // The sentences said last (the scene's description).
  const QString& Announced() const { return announced_; }
  // A screen reader's press: a click at the element's middle, as the player's would be.
  void Press(int index);
  // Sends the events for what changed since the last call.
  void Refresh();
  // The element's rectangle on the screen.
  QRect ScreenRect(const AccessibleElement& element) const;

 private:
  const TForm1* Form() const;

  const SceneWidget* widget_;
  mutable QList<QAccessible::Id> children_;  // registered as they are first asked for
  bool known_ = false;                       // the last state below is set
  std::vector<AccessibleElement> last_;
  SceneFacts facts_;
  QString announced_;
};

// Lets Qt build an AccessibleScene for every SceneWidget; done once, by the first one.
void InstallSceneAccess();

// After a pass: the events for what changed, where a screen reader has asked for the
// scene.
void RefreshSceneAccess(SceneWidget& widget);

// Every event the scenes send also goes to `tap` (none: nullptr); returns the one before.
// Qt hands events on only while a platform's screen-reader bridge is active, which no
// public call can make it be: this is where a test reads them.
using AccessEventTap = void (*)(QAccessibleEvent*);
AccessEventTap TapSceneAccessEvents(AccessEventTap tap);
