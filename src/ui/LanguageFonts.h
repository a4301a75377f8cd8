#pragma once

#include <QFontDatabase>
#include <QString>

// The writing system the language of a locale index is written in, as the font database
// names it; Latin for an index outside the list.
QFontDatabase::WritingSystem WritingSystemOf(int locale);
// Whether a font installed here covers that writing system; without one its letters are
// drawn as boxes.
bool HasFontFor(int locale);
// The Debian package of fonts that covers it.
QString FontPackageFor(int locale);
