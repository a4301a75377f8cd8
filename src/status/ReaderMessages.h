#pragma once

#include "status/LogTexts.h"

#include <QString>

// The message of a reader's error in the locale's words: the fixed messages of the stream,
// package, bundle and resource readers, and those of the guarded decoding steps, whose
// last value (the message they caught) is worded the same way. Any other message, and one
// whose locale text is missing or does not take its values, stays as it is.
QString ReaderMessage(const TLogTexts& texts, const QString& message);
