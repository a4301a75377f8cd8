#pragma once

#include "editor/CasPartFlags.h"

#include <QString>

#include <memory>

class Exception;
class TDBPF2CASP;
class TDBPF2Decoder;
class TJournalOperation;
class TOperationLog;

// The file the editor changes for a path: absolute, with every link on the way and a link
// at the end followed, so that a link keeps pointing at the edited file.
QString EditedFile(const QString& path);

// The CAS part editor without its window. Load reads a package into the program's package
// reader and decodes its first CAS part; the caller changes Flags; Save writes the package
// anew in place of the old file, Cancel leaves the file alone. Both close the reader.
// Only a package with exactly one CAS part can be edited.
class TCasPartEditor {
public:
    TCasPartEditor(TDBPF2Decoder& package, TOperationLog& log);
    TCasPartEditor(const TCasPartEditor&) = delete;
    TCasPartEditor& operator=(const TCasPartEditor&) = delete;
    ~TCasPartEditor();

    // Loads the package and returns CanEdit. A missing file is refused with a notice and
    // not read; a package without exactly one CAS part is refused with a notice; a
    // failure while reading is logged and the CAS parts counted so far stand.
    bool Load(const QString& fileName);
    // Writes Flags into the CAS part and the package, with the same entries in the same
    // order, in place of the file, then closes the reader. True when the file was
    // replaced; a failed write is logged and leaves the file as it was.
    bool Save();
    // Closes the reader; the file is not touched.
    void Cancel();
    // Saves from now on through the undo journal's operation, which keeps the old file; the
    // file's folder is declared to it before the file is written.
    void SetJournal(TJournalOperation* journal) { FJournal = journal; }

    const QString& FileName() const { return FFileName; }
    // The CAS parts of the package as far as it could be read.
    int PartCount() const { return FPartCount; }
    bool CanEdit() const { return FPartCount == 1; }
    // Whether the first CAS part was decoded; Save writes nothing without it.
    bool HasPart() const { return FCASP != nullptr; }
    // The words of the first CAS part as they were loaded.
    const TCasPartFlags& Loaded() const { return FLoaded; }
    // What the last failure of Load, Save or Cancel logged: the error's class name and
    // message; empty when the last of them did not fail.
    const QString& Failure() const { return FFailure; }

    // The words Save writes; Load sets them to the loaded ones.
    TCasPartFlags Flags;

private:
    int LoadCasParts();
    bool WritePackage();
    void Close();
    void LogFailure(const QString& source, const Exception& error);

    TDBPF2Decoder& FPackage;
    TOperationLog& FLog;
    QString FFileName;
    int FPartCount = 0;
    TCasPartFlags FLoaded;
    QString FFailure;
    std::unique_ptr<TDBPF2CASP> FCASP;
    TJournalOperation* FJournal = nullptr;
};
