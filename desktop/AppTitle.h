#pragma once

#include <QString>

// The application title: the executable's file name without folder and extension, its
// first character as it is and every other one in lower case ("Gavchik-Game.exe" gives
// "Gavchik-game"). It captions the message and error boxes.
QString ApplicationTitle(const QString& executablePath);
