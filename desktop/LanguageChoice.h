#pragma once

#include "lang/Language.h"

// The language the player chose for the window, remembered from one run to the next in
// the player's config folder (gavchik/gavchik.conf): Russian until the player chooses.
Language RememberedLanguage();

// Remembers the choice; says on standard error where it could not be written.
bool RememberLanguage(Language language);
