#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// One line of an operation's journal. Root names a folder the operation works in, before
// any change in it. Before a change the journal holds its intent (Write for a file that was
// not there, Keep for one moved aside, Folder for a folder made); Done follows once the
// change is complete, Back once a change that failed was taken back; Ready, between them,
// notes the new file that is about to take the place. Check seals a kept file, so that undo
// can tell it is intact. Moved says where an item went that was moved away whole (to the
// trash), and Made names a file that move made beside it (the trash's info file); undo
// removes both once the item is back. Commit ends a finished operation, Undoing starts its
// reversal.
enum class TRecordKind {
    Operation,
    Root,
    Folder,
    Write,
    Keep,
    Ready,
    Done,
    Back,
    Commit,
    Undoing,
    Check,
    Moved,
    Made
};

struct TJournalRecord {
    TRecordKind Kind;
    // The file or folder changed; for Operation, the kind of operation.
    QString Path;
    // Operation: the time it began (ISO 8601); Keep: the kept file's name; Ready: the seal of
    // the new file (KeptSeal); Done and Back: what is at the path after the change
    // (ContentNote). Check: the kept file's name in Path and its seal (KeptSeal) in Value, "-"
    // once it went back. Moved: where the item went. Made: the file's seal.
    QString Value;
};

// The record as an error names it: its kind, then its path.
QString RecordText(const TJournalRecord& record);

// The record as one line, its fields percent-encoded so that no name can break the line.
QByteArray FormatRecord(const TJournalRecord& record);

// The records of a journal's text. A line that does not parse, such as a last line cut short
// by a crash, is left out.
std::vector<TJournalRecord> ParseRecords(const QByteArray& text);
