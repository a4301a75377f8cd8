#pragma once

#include "status/LogTexts.h"

#include <QString>

// The error of a broken file as the index keeps it, "CLASS: MESSAGE" with the failed entry's
// key in brackets after it when one entry failed, with a reader's message in the locale's
// words. Any other text stays as it is.
QString FindingErrorText(const TLogTexts& texts, const QString& error);
