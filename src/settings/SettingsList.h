#pragma once

#include <QString>
#include <QStringList>

// What the "$meta" line of a settings list says about the file. FileName is the name
// (no folder) of the file last loaded; Extra holds the further values of the meta line,
// each in double quotes and followed by one blank.
struct TSiCfgListMeta {
    QString FileName;
    QString Title;
    QString Option;
    QString Version;
    QString Extra;
};

// A settings list: lines of quoted name and value pairs, optionally with a "$meta"
// line; ";" starts a comment line. Entries keep their file order; duplicates stay.
class TSiCfgList {
public:
    // Sets Meta.FileName and clears the entries; an unreadable file leaves the list
    // empty and is not reported. The other meta fields change only by a meta line.
    void LoadFromFile(const QString& fileName);
    // Writes the meta line and the entries, CR LF, beside the file and then renames it
    // into place. Raises ESiCfgListError, writing nothing, when a name or value holds a
    // double quote or a line break (they would not read back), and a stream error when
    // the file cannot be written.
    void SaveToFile(const QString& fileName) const;

    int EntryCount() const { return int(FItems.size() / 2); }
    const QString& EntryName(int index) const { return FItems[2 * index]; }
    const QString& EntryValue(int index) const { return FItems[2 * index + 1]; }
    void AddEntry(const QString& name, const QString& value);
    void Clear() { FItems.clear(); }

    // False for a text holding a double quote or a line break, which cannot read back.
    static bool CanHold(const QString& text);
    // The text without the characters CanHold refuses.
    static QString Holdable(QString text);
    // One entry line, "name" "value".
    static QString EntryLine(const QString& name, const QString& value);
    // The entry lines, each ended by a line break; raises as SaveToFile does.
    QString EntryLines() const;

    TSiCfgListMeta Meta;

private:
    void ParseLine(const QString& line);

    // Entry i's name at 2i, its value at 2i + 1.
    QStringList FItems;
};
