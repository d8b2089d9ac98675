#pragma once

#include <string_view>

// How to play, in a few lines: the text both shells show (the desktop's ИГРА → Как играть,
// the page's help panel). Lines are separated by '\n'; the first is its title.
std::string_view GuideText();
