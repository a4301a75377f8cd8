#pragma once

#include <QString>

struct TOptions;

// Fills the page's settings placeholders: "$S.Locale" (the locale index as "0x%.2X"),
// "$S.CSS" (the style sheet's name) and the four size overrides ("0" for "Auto",
// otherwise the size chosen).
void FillPageSettings(QString& page, const TOptions& options);
