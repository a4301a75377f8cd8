#pragma once

#include <QLocale>
#include <QStringList>

// The locales offered to the user; the position is the locale index, which names the
// locale file and is the language of the game's string tables.
const QStringList& LocaleList();
// The language and country of the locale index; English for an index outside the list.
QLocale LocaleOf(int index);
// The tag the game's bundles give the locale's language ("de-DE"); English for an index
// outside the list.
QString GameLanguageTag(int index);

constexpr int DefaultLocale = 18;
constexpr int EnglishLocale = 0;
