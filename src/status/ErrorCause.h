#pragma once

#include "status/LogTexts.h"

#include <QString>

class Exception;

// What the log writes after an error's class name (HTML): ": " and, for a failure on a
// file, the locale's wording of the failed step with the file and the system's reason,
// else the error's message (a reader's in the locale's words); empty when there is no
// message.
QString ErrorCause(const TLogTexts& texts, const Exception& error);
// The same cause as plain text, without the ": ".
QString ErrorCauseText(const TLogTexts& texts, const Exception& error);
