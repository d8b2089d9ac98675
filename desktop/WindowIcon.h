#pragma once

#include <QIcon>

// The program's icon, with larger copies for the desktop's bigger sizes.
QIcon ProgramIcon();
