// One application for every test of the binary, on Qt's off-screen platform so that the
// tests need no display. A scale factor given at build time makes a high-density screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef GAVCHIK_TEST_SCALE_FACTOR
  qputenv("QT_SCALE_FACTOR", GAVCHIK_TEST_SCALE_FACTOR);
#endif
  // The tests never read nor write the player's own settings (the chosen language): a
  // config folder of the run's own, emptied as the run ends.
  const QTemporaryDir config;
  if (!config.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
