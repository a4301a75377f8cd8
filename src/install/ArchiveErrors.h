#pragma once

#include "base/Exceptions.h"

TW_DECLARE_EXCEPTION(EArchiveError, Exception)
TW_DECLARE_EXCEPTION(EArchiveLibraryError, EArchiveError)
TW_DECLARE_EXCEPTION(EArchiveItemRefused, EArchiveError)
TW_DECLARE_EXCEPTION(EArchiveLimitError, EArchiveError)

inline QString rsCannotLoadArchiveLibrary() {
    return QStringLiteral("Cannot load sevenzip library");
}
