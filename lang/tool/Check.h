#pragma once

#include <QStringList>
#include <QTextStream>

// Holds the catalogues to the sources: every Cyrillic text that the sources (files, or
// folders searched through) write for the player must be in every catalogue with a
// finished translation, and every text of a catalogue must be used. Writes a line for
// each fault and returns how many there were.
int CheckCatalogues(const QStringList& sources, const QStringList& catalogues, QTextStream& out);
