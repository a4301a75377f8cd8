#pragma once

#include "base/Exceptions.h"

TW_DECLARE_EXCEPTION(EJournalError, Exception)
// A file changed after the operation that undo would reverse; nothing of it is undone.
TW_DECLARE_EXCEPTION(EJournalChangedFile, EJournalError)
// A file kept aside is no longer as it was kept; nothing is undone.
TW_DECLARE_EXCEPTION(EJournalKeptDamaged, EJournalError)
// A note of the journal that undo and the start-up rollback must not follow (a path outside
// the operation's folders, through a link, not clean); nothing of the operation is changed.
TW_DECLARE_EXCEPTION(EJournalBadNote, EJournalError)
