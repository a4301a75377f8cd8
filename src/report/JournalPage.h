#pragma once

#include "journal/Journal.h"

#include <QString>

#include <vector>

struct TReportContext;

// The kind of the undo journal's page, and the section of its templates.
inline const QString KindJournal = QStringLiteral("Journal");

// Fills the page's file placeholders and its view with the journal's operations, newest
// first: the section's "Template" with one "Row.Template" per operation (time, kind, files
// changed, bytes kept aside), each with the link "lumo://Jrnl/Undo/N" that undoes it and the
// newer ones, and the link "lumo://Jrnl/Drop/" that clears the journal.
void ViewAsJournal(TReportContext& context, QString& page, const QString& journalFolder,
                   const std::vector<TJournalEntry>& entries);
