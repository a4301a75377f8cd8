// Reads the input as the notes of an operation of the undo journal: every note that parses
// is written and read again unchanged, and the checks undo and the start-up rollback make
// before they follow a note (which only look at the disk) refuse it or let it pass.
#include "base/Exceptions.h"
#include "journal/JournalChecks.h"
#include "journal/JournalRecord.h"
#include "journal/RollBack.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<TJournalRecord> records = ParseRecords(text);
    QByteArray written;
    for (const TJournalRecord& record : records)
        written += FormatRecord(record);
    const std::vector<TJournalRecord> again = ParseRecords(written);
    if (again.size() != records.size())
        std::abort();
    for (size_t i = 0; i < records.size(); ++i) {
        if (again[i].Kind != records[i].Kind || again[i].Path != records[i].Path ||
            again[i].Value != records[i].Value)
            std::abort();
    }
    try {
        CheckNotes(records, QStringLiteral("/nonexistent/Tarnwick/journal/"),
                   QStringLiteral("install (000001)"));
    } catch (const Exception&) {
    }
    (void)DeclaredRoots(records);
    (void)ChangedFiles(records);
    (void)OpenChanges(records);
    (void)OpenKeptNames(records);
    return 0;
}
