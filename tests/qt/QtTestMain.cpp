// One application for every test of the binary, on Qt's off-screen platform so that the
// tests need no display. A scale factor given at build time makes a high-density screen.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef GAVCHIK_TEST_SCALE_FACTOR
  qputenv("QT_SCALE_FACTOR", GAVCHIK_TEST_SCALE_FACTOR);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  return RUN_ALL_TESTS();
}
