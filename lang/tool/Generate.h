#pragma once

#include <QList>
#include <QString>

#include "lang/tool/TsFile.h"

// Writes, into `dir`, lang/Languages.h (the enumeration of the languages, the source
// language first, then the catalogues by code) and Catalogues.cpp (each catalogue's
// finished translations, ordered for a binary search). Throws std::runtime_error where
// the catalogues do not agree or a file cannot be written.
void WriteCatalogueSources(const QList<TsFile>& catalogues, const QString& dir);
