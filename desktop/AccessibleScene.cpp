/*
 * Builds and updates the screen reader's view of the drawn scene. InstallSceneAccess registers a
 * factory, so Qt creates an AccessibleScene only when something asks for a SceneWidget's
 * interface. The constructor records it in a per-widget table, and RefreshSceneAccess finds it
 * there after a pass and runs Refresh. Refresh compares the freshly read elements with those of
 * the previous call and sends one event per change through Send, which feeds the tap before Qt.
 * Child interfaces are registered with Qt lazily, by index, and deleted with the scene.
 */
#include "desktop/AccessibleScene.h"

#include <QAccessibleEvent>
#include <QHash>
#include <QStringList>
#include <mutex>
#include <utility>

#include "desktop/AccessibleElementInterface.h"
#include "desktop/GameInput.h"
#include "desktop/SceneWidget.h"
#include "desktop/Texts.h"

namespace {

// The scenes whose accessible interface exists: Qt builds one only when asked for it by a
// screen reader (or a test), and only those have anyone to tell.
QHash<const SceneWidget*, AccessibleScene*>& Built() {
  // An entry lives from an AccessibleScene's constructor to its destructor, so a lookup finds null
  // for a widget nobody asked about.
  static QHash<const SceneWidget*, AccessibleScene*> built;
  return built;
}

AccessEventTap& Tap() {
  static AccessEventTap tap = nullptr;
  return tap;
}

// To the platform's screen-reader bridge (Qt drops the event while none is active), and
// to the tap.
void Send(QAccessibleEvent& event) {
  // The tap goes first and sees every event, whether or not a bridge is active.
  if (Tap()) Tap()(&event);
  QAccessible::updateAccessibility(&event);
}

// A name or a description in the window's language: a description is made of sentences
// ("Ночь. Собака стоит."), and each is a text of its own in the catalogue.
std::string Shown(Language language, const std::string& russian) {
  std::string shown;
  std::size_t from = 0;
  // The text splits at each ". " and the period stays with its sentence: for "A. B." the first
  // find gives end 2 and the piece "A.", then from is 3 and the rest gives "B."; the pieces are
  // translated one by one and joined with spaces.
  while (from < russian.size()) {
    std::size_t end = russian.find(". ", from);
    end = end == std::string::npos ? russian.size() : end + 1;
    if (!shown.empty()) shown += ' ';
    shown += Translate(language, std::string_view(russian).substr(from, end - from));
    // This skips the space after a period; at the end, from lands on the size and the loop stops.
    from = end < russian.size() ? end + 1 : end;
  }
  return shown;
}

QAccessibleInterface* SceneFactory(const QString&, QObject* object) {
  // Only SceneWidgets get this interface; every other object gets nullptr.
  if (auto* widget = qobject_cast<SceneWidget*>(object)) return new AccessibleScene(widget);
  return nullptr;
}

}  // namespace

AccessibleScene::AccessibleScene(SceneWidget* widget)
    : QAccessibleWidget(widget, QAccessible::Client), widget_(widget) {
  Built().insert(widget, this);
}

AccessibleScene::~AccessibleScene() {
  Built().remove(widget_);
  // The children are registered with Qt by id and hold a reference to this scene, so they are
  // deleted with it.
  for (const QAccessible::Id id : children_) QAccessible::deleteAccessibleInterface(id);
}

const TForm1* AccessibleScene::Form() const {
  const auto* widget = static_cast<const SceneWidget*>(object());
  // Without a widget, or with a form that is not a TForm1, the result is null, which callers treat
  // as no game attached.
  return widget ? dynamic_cast<const TForm1*>(widget->Form()) : nullptr;
}

std::vector<AccessibleElement> AccessibleScene::Elements() const {
  const TForm1* form = Form();
  if (!form) return {};
  std::vector<AccessibleElement> elements = AccessibleElements(*form);
  // The game's names are turned into the form's display language sentence by sentence.
  for (AccessibleElement& e : elements) e.name = Shown(form->DisplayLanguage(), e.name);
  return elements;
}

int AccessibleScene::childCount() const {
  return static_cast<int>(Elements().size());
}

QAccessibleInterface* AccessibleScene::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // Every index up to the one asked for gets an interface, so children_[i] always wraps element i.
  while (children_.size() <= index) {
    auto* element = new AccessibleElementInterface(const_cast<AccessibleScene&>(*this),
                                                   static_cast<int>(children_.size()));
    children_.append(QAccessible::registerAccessibleInterface(element));
  }
  return QAccessible::accessibleInterface(children_[index]);
}

int AccessibleScene::indexOfChild(const QAccessibleInterface* child) const {
  for (int i = 0; i < children_.size(); ++i)
    if (QAccessible::accessibleInterface(children_[i]) == child) return i;
  return -1;
}

QAccessibleInterface* AccessibleScene::childAt(int x, int y) const {
  // The topmost is the last: the buttons, links and gauges lie over the scene.
  const std::vector<AccessibleElement> elements = Elements();
  for (int i = static_cast<int>(elements.size()) - 1; i >= 0; --i)
    if (elements[i].visible && ScreenRect(elements[i]).contains(x, y)) return child(i);
  return nullptr;
}

QRect AccessibleScene::ScreenRect(const AccessibleElement& e) const {
  const auto* widget = static_cast<const SceneWidget*>(object());
  if (!widget) return {};
  const QPoint topLeft = widget->mapToGlobal(QPoint(e.rect.Left, e.rect.Top));
  // The size comes from the edges: Left 10 and Right 42 give a width of 32.
  return {topLeft, QSize(e.rect.Right - e.rect.Left, e.rect.Bottom - e.rect.Top)};
}

void AccessibleScene::Press(int index) {
  auto* widget = static_cast<SceneWidget*>(object());
  const std::vector<AccessibleElement> elements = Elements();
  if (!widget || !widget->Input() || index < 0 || index >= static_cast<int>(elements.size()))
    return;
  const ClientPoint at = ClickPoint(elements[index]);
  // A press followed by a release at the same client point, so the game sees a whole click.
  widget->Input()->Press(QPoint(at.x, at.y));
  widget->Input()->Release(QPoint(at.x, at.y));
}

void AccessibleScene::Refresh() {
  const TForm1* form = Form();
  if (!form) {
    known_ = false;
    return;
  }
  std::vector<AccessibleElement> now = Elements();
  const SceneFacts facts = FactsOf(*form);
  // Events are sent only when there is a previous state with as many elements; otherwise the new
  // state is just stored, since the elements cannot be matched index by index.
  const bool compare = known_ && now.size() == last_.size();
  // After the swap, last_ holds the new state and `now`, read as `was`, holds the old one.
  std::swap(now, last_);
  const std::vector<AccessibleElement>& was = now;
  const SceneFacts before = facts_;
  facts_ = facts;
  known_ = true;
  if (!compare) return;
  for (std::size_t i = 0; i < last_.size(); ++i) {
    const AccessibleElement& e = last_[i];
    QAccessibleInterface* iface = child(static_cast<int>(i));
    if (e.name != was[i].name) {
      QAccessibleEvent named(iface, QAccessible::NameChanged);
      Send(named);
    }
    if (e.value != was[i].value) {
      QAccessibleValueChangeEvent valued(iface, e.value);
      Send(valued);
    }
    if (e.visible != was[i].visible || e.enabled != was[i].enabled) {
      QAccessible::State changed;
      // Each flag marks only what flipped: an element that just became hidden gets invisible and
      // offscreen, but not disabled.
      changed.invisible = changed.offscreen = e.visible != was[i].visible;
      changed.disabled = e.enabled != was[i].enabled;
      QAccessibleStateChangeEvent stated(iface, changed);
      Send(stated);
    }
    if (!(e.rect == was[i].rect)) {
      QAccessibleEvent moved(iface, QAccessible::LocationChanged);
      Send(moved);
    }
  }
  // Announcements compares the facts before and now; the sentences are translated, joined with
  // spaces and sent as a description change on the first child, which the non-empty check
  // guarantees exists.
  const std::vector<std::string> said = Announcements(before, facts);
  if (!said.empty() && !last_.empty()) {
    QStringList sentences;
    for (const std::string& s : said) sentences.append(Tr(form->DisplayLanguage(), s));
    announced_ = sentences.join(u' ');
    QAccessibleEvent described(child(0), QAccessible::DescriptionChanged);
    Send(described);
  }
}

AccessEventTap TapSceneAccessEvents(AccessEventTap tap) {
  // It returns the tap it replaces, so a test can put it back.
  return std::exchange(Tap(), tap);
}

void InstallSceneAccess() {
  static std::once_flag installed;
  // call_once installs the factory once, however many widgets call this.
  std::call_once(installed, [] { QAccessible::installFactory(&SceneFactory); });
}

void RefreshSceneAccess(SceneWidget& widget) {
  // Nobody has asked: the game's passes cost nothing more.
  if (AccessibleScene* scene = Built().value(&widget)) scene->Refresh();
}
