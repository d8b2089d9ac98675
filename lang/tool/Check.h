#pragma once

#include <QStringList>
#include <QTextStream>

// Holds the catalogues to the sources: every Cyrillic text that the sources (files, or
// folders searched through) write for the player must be in every catalogue with a
// finished translation, and every text of a catalogue must be used. Writes a line for
// each fault and returns how many there were.
int CheckCatalogues(const QStringList& sources, const QStringList& catalogues, QTextStream& out);

// Brings the catalogues up to the sources, as lupdate does for Qt's own sources: a text
// of the sources that a catalogue lacks is added, unfinished, in a context named after
// its folder, for the translator; a text that no source writes any more is removed.
// Writes a line for each change.
void UpdateCatalogues(const QStringList& sources, const QStringList& catalogues, QTextStream& out);
