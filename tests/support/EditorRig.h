#pragma once

#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "editor/CasPartEditor.h"
#include "status/LogView.h"
#include "status/OperationLog.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A log view that shows nothing: the editor's tests read the log's own lines.
class SilentLogView : public TLogView {
public:
    void ShowLogLines(const QString&, int) override {}
    void SetStatusText(const QString&) override {}
    void SetOptionsEnabled(bool) override {}
};

// One live entry of a package as read back: its key and its data decompressed.
struct ReadEntry {
    quint32 Type = 0;
    quint32 Group = 0;
    quint64 Instance = 0;
    QByteArray Data;
    bool operator==(const ReadEntry&) const = default;
};

// The live entries of a package file in index order.
inline std::vector<ReadEntry> ReadEntries(const QString& fileName) {
    auto stream = std::make_unique<TMemoryStream>();
    stream->LoadFromFile(fileName);
    TDBPF2Decoder package;
    package.OpenPackage(std::move(stream));
    std::vector<ReadEntry> entries;
    for (int i = 0; i < package.Count(); ++i) {
        const TDBPF2Item& item = package.Item(i);
        if (item.IsDeleted())
            continue;
        package.LoadData(i, std::make_unique<TMemoryStream>());
        entries.push_back({item.Type, item.Group, item.Instance(),
                           static_cast<TMemoryStream*>(package.Data(i))->ToByteArray()});
        package.ReleaseData(i);
    }
    return entries;
}

// An editor over its own package reader and operation log, and a temporary folder for
// the packages it edits.
class EditorRig {
public:
    EditorRig() {
        Log.Texts.rsEFileNotInstalled = QStringLiteral("The file is not there");
        Log.Texts.rsERecordsUncertainty = QStringLiteral("Not exactly one CAS part");
        // As the edit command starts its log; notices go above the current line.
        Log.LogStart(QStringLiteral("Editing"), QStringLiteral("the package"), LogImageCommand);
    }

    QString Path(const QString& name) const { return Folder.filePath(name); }
    // The log lines written under the source.
    QStringList LinesFrom(const QString& source) const {
        return Log.Lines().filter(QStringLiteral(">") + source + QStringLiteral("</font>"));
    }

    QTemporaryDir Folder;
    SilentLogView View;
    TOperationLog Log{View};
    TDBPF2Decoder Package;
    TCasPartEditor Editor{Package, Log};
};
