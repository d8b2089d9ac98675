#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "lang/Language.h"

// What `gavchik` is asked to do by its command line.
struct CommandLine {
  // Run the game; otherwise end at once with `exitStatus` after printing `out` on
  // standard output (help, version) or `error` on standard error (a bad call).
  bool run = false;
  int exitStatus = 0;
  QString out;
  QString error;

  int scale = 0;                     // 1 to 8 with --scale; 0 leaves the screen's scale alone
  QString record;                    // --record FILE; empty when no record is kept
  bool fresh = false;                // --new: no question about a kept game
  std::optional<Language> language;  // --lang CODE: the window's language, from now on
};

inline constexpr int kLargestScale = 8;

// Reads the arguments, the program's own path first. An unknown option, a value that
// is not allowed or a stray argument is a bad call (exit status 2). The help reads in the
// language --lang names, or else in `shown` (the player's chosen one).
CommandLine ReadCommandLine(const QStringList& arguments, Language shown = Language::Russian);

// The one line to print when the program has nowhere to show its window (no X display,
// no Wayland display and no Qt platform chosen), or an empty string.
QString MissingDisplay(const QString& display, const QString& waylandDisplay,
                       const QString& platform);

// The one line to print when Qt could not start on the display chosen (a display no
// server answers on, an unknown platform), in place of Qt's own abort.
QString UnreachableDisplay(const QString& display, const QString& waylandDisplay,
                           const QString& platform);
