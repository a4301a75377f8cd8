#include "journal/JournalRecord.h"

#include <QList>
#include <QUrl>

#include <array>
#include <optional>

namespace {

struct TKindName {
    TRecordKind Kind;
    const char* Name;
    int Fields;
};

constexpr std::array<TKindName, 13> KindNames{{
    {TRecordKind::Operation, "operation", 3},
    {TRecordKind::Root, "root", 2},
    {TRecordKind::Folder, "folder", 2},
    {TRecordKind::Write, "write", 2},
    {TRecordKind::Keep, "keep", 3},
    {TRecordKind::Ready, "ready", 3},
    {TRecordKind::Done, "done", 3},
    {TRecordKind::Back, "back", 3},
    {TRecordKind::Commit, "commit", 1},
    {TRecordKind::Undoing, "undoing", 1},
    {TRecordKind::Check, "check", 3},
    {TRecordKind::Moved, "moved", 3},
    {TRecordKind::Made, "made", 3},
}};

const TKindName& NameOf(TRecordKind kind) {
    for (const TKindName& name : KindNames) {
        if (name.Kind == kind)
            return name;
    }
    return KindNames[0];
}

QByteArray Encoded(const QString& field) {
    return QUrl::toPercentEncoding(field, "/ :.-_~+");
}

std::optional<TJournalRecord> ParseLine(const QByteArray& line) {
    const QList<QByteArray> fields = line.split('\t');
    for (const TKindName& name : KindNames) {
        if (fields.constFirst() != name.Name)
            continue;
        if (fields.size() != name.Fields)
            return std::nullopt;
        TJournalRecord record{name.Kind, {}, {}};
        if (fields.size() > 1)
            record.Path = QUrl::fromPercentEncoding(fields[1]);
        if (fields.size() > 2)
            record.Value = QUrl::fromPercentEncoding(fields[2]);
        return record;
    }
    return std::nullopt;
}

} // namespace

QString RecordText(const TJournalRecord& record) {
    const QString name = QString::fromLatin1(NameOf(record.Kind).Name);
    return record.Path.isEmpty() ? name : name + u' ' + record.Path;
}

QByteArray FormatRecord(const TJournalRecord& record) {
    const TKindName& name = NameOf(record.Kind);
    QByteArray line(name.Name);
    if (name.Fields > 1)
        line += '\t' + Encoded(record.Path);
    if (name.Fields > 2)
        line += '\t' + Encoded(record.Value);
    return line + '\n';
}

std::vector<TJournalRecord> ParseRecords(const QByteArray& text) {
    std::vector<TJournalRecord> records;
    QList<QByteArray> lines = text.split('\n');
    // The part after the last line end is a line whose writing was cut short.
    lines.removeLast();
    for (const QByteArray& line : lines) {
        if (const std::optional<TJournalRecord> record = ParseLine(line))
            records.push_back(*record);
    }
    return records;
}
