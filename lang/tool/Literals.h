#pragma once

#include <QList>
#include <QString>

// A text written in a source file, as the program has it at run time.
struct Literal {
  QString Text;
  QString File;
  int Line = 0;
};

// The texts that a source file writes: the string literals of C++ (.cpp, .h) and
// JavaScript (.js), and the text and attribute values of HTML (.html, with its inline
// scripts), comments left out. Throws std::runtime_error where the file cannot be read.
QList<Literal> SourceTexts(const QString& path);

// Whether a text has Cyrillic letters: a text the player reads in Russian.
bool HasCyrillic(const QString& text);
