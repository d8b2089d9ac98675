/*
 * Answers a screen reader's questions about one scene element. Each call reads the scene's element
 * list afresh and picks the entry at this interface's fixed index. The scene does the reading and
 * translating; this side maps roles to Qt's, formats gauge values and hands presses back to the
 * scene. Every method first checks that the index still names an element, because the list may now
 * be shorter than when the interface was made, and then answers with empty text, no role or the
 * invalid state.
 */
#include "desktop/AccessibleElementInterface.h"

#include "desktop/AccessibleScene.h"

namespace {

// The game's roles map onto Qt's, with the picture reported as a graphic; the trailing return
// covers a value outside the listed enumerators.
QAccessible::Role RoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::Scene:
      return QAccessible::Graphic;
    case AccessibleRole::Button:
      return QAccessible::Button;
    case AccessibleRole::Link:
      return QAccessible::Link;
    case AccessibleRole::ProgressBar:
      return QAccessible::ProgressBar;
  }
  return QAccessible::NoRole;
}

}  // namespace

// Valid only while the scene is valid and the index is still inside today's list.
bool AccessibleElementInterface::isValid() const {
  return scene_.isValid() && index_ < static_cast<int>(scene_.Elements().size());
}

QWindow* AccessibleElementInterface::window() const {
  return scene_.window();
}

QAccessibleInterface* AccessibleElementInterface::parent() const {
  return &scene_;
}

QString AccessibleElementInterface::text(QAccessible::Text t) const {
  const std::vector<AccessibleElement> elements = scene_.Elements();
  if (index_ >= static_cast<int>(elements.size())) return {};
  const AccessibleElement& e = elements[index_];
  switch (t) {
    case QAccessible::Name:
      return QString::fromStdString(e.name);
    case QAccessible::Description:
      // Only the picture has a description: the sentences the scene announced last.
      return e.role == AccessibleRole::Scene ? scene_.Announced() : QString();
    case QAccessible::Value:
      // A gauge holding 40 reads "40%", which fits the 0 to 100 range the value interface reports.
      return e.role == AccessibleRole::ProgressBar ? QStringLiteral("%1%").arg(e.value) : QString();
    default:
      return {};
  }
}

QRect AccessibleElementInterface::rect() const {
  const std::vector<AccessibleElement> elements = scene_.Elements();
  if (index_ >= static_cast<int>(elements.size())) return {};
  return scene_.ScreenRect(elements[index_]);
}

QAccessible::Role AccessibleElementInterface::role() const {
  const std::vector<AccessibleElement> elements = scene_.Elements();
  if (index_ >= static_cast<int>(elements.size())) return QAccessible::NoRole;
  return RoleOf(elements[index_].role);
}

QAccessible::State AccessibleElementInterface::state() const {
  QAccessible::State s;
  const std::vector<AccessibleElement> elements = scene_.Elements();
  if (index_ >= static_cast<int>(elements.size())) {
    s.invalid = true;
    return s;
  }
  const AccessibleElement& e = elements[index_];
  // A hidden element is marked both invisible and offscreen.
  s.invisible = !e.visible;
  s.offscreen = !e.visible;
  s.disabled = !e.enabled;
  if (e.role == AccessibleRole::Link) s.linked = true;
  return s;
}

bool AccessibleElementInterface::Valued() const {
  return role() == QAccessible::ProgressBar;
}

// Buttons and links get the action interface, gauges the value interface, and everything else gets
// nullptr, so a client offers neither.
void* AccessibleElementInterface::interface_cast(QAccessible::InterfaceType type) {
  const QAccessible::Role r = role();
  if (type == QAccessible::ActionInterface && (r == QAccessible::Button || r == QAccessible::Link))
    return static_cast<QAccessibleActionInterface*>(this);
  if (type == QAccessible::ValueInterface && Valued())
    return static_cast<QAccessibleValueInterface*>(this);
  return nullptr;
}

QStringList AccessibleElementInterface::actionNames() const {
  return {QAccessibleActionInterface::pressAction()};
}

void AccessibleElementInterface::doAction(const QString& actionName) {
  // Other action names are ignored; a press becomes a click through the scene.
  if (actionName == QAccessibleActionInterface::pressAction()) scene_.Press(index_);
}

QVariant AccessibleElementInterface::currentValue() const {
  const std::vector<AccessibleElement> elements = scene_.Elements();
  // Elements that are not gauges have no value, so the answer is an empty QVariant.
  if (!Valued() || index_ >= static_cast<int>(elements.size())) return {};
  return elements[index_].value;
}
