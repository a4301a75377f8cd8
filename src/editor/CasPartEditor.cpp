#include "editor/CasPartEditor.h"

#include "base/BorrowedStream.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/PackageFile.h"
#include "journal/JournalOperation.h"
#include "journal/JournalPaths.h"
#include "resources/CasPart.h"
#include "status/OperationLog.h"

#include <QFileInfo>

namespace {
const QString SourceLoadFile = QStringLiteral("uEditor::LoadFile");
const QString SourceLoadCasp = QStringLiteral("uEditor::LoadCASP");
const QString SourceCheckCasp = QStringLiteral("uEditor::CheckCASP");
const QString SourceSaveAdd = QStringLiteral("uEditor::OkClick::Add");
const QString SourceSave = QStringLiteral("uEditor::OkClick");
const QString SourceCancel = QStringLiteral("uEditor::CancelClick");
} // namespace

QString EditedFile(const QString& path) {
    const QString real = QFileInfo(path).canonicalFilePath();
    return real.isEmpty() ? NormalizedPath(path) : real;
}

TCasPartEditor::TCasPartEditor(TDBPF2Decoder& package, TOperationLog& log) : FPackage(package), FLog(log) {}

TCasPartEditor::~TCasPartEditor() = default;

bool TCasPartEditor::Load(const QString& fileName) {
    FCASP.reset();
    FFileName = EditedFile(fileName);
    FPartCount = 0;
    FFailure.clear();
    FLoaded = Flags = TCasPartFlags();
    if (!QFileInfo::exists(FFileName)) {
        FLog.LogWarning(SourceLoadFile, FLog.Texts.rsEFileNotInstalled, LogImageFailed);
        return false;
    }
    FPartCount = LoadCasParts();
    if (!CanEdit())
        FLog.LogWarning(SourceCheckCasp, FLog.Texts.rsERecordsUncertainty, LogImageNoticeMark);
    return CanEdit();
}

int TCasPartEditor::LoadCasParts() {
    int count = 0;
    try {
        FPackage.OpenPackage(OpenPackageFile(FFileName, true));
        for (int i = 0; i < FPackage.Count(); ++i) {
            const TDBPF2Item& item = FPackage.Item(i);
            // A deleted entry is no part of the package and is left out when it is written.
            if (!TDBPF2CASP::IsType(item.Type) || item.IsDeleted() || ++count > 1)
                continue;
            FPackage.LoadData(i, std::make_unique<TMemoryStream>());
            FCASP = std::make_unique<TDBPF2CASP>(FPackage.Data(i));
            FLoaded = {FCASP->FPartType, FCASP->FTypeFlags, FCASP->FAgeGenderFlags, FCASP->FCategoryFlags};
            Flags = FLoaded;
        }
    } catch (const Exception& error) {
        LogFailure(SourceLoadCasp, error);
    }
    return count;
}

bool TCasPartEditor::Save() {
    FFailure.clear();
    bool written = false;
    try {
        if (FCASP && CanEdit()) {
            FCASP->FPartType = Flags.PartType;
            FCASP->FTypeFlags = Flags.TypeFlags;
            FCASP->FAgeGenderFlags = Flags.AgeGenderFlags;
            FCASP->FCategoryFlags = Flags.CategoryFlags;
            FCASP->WriteFlags();
            FCASP->DetachStream();
            written = WritePackage();
        }
        Close();
    } catch (const Exception& error) {
        LogFailure(SourceSave, error);
        FCASP.reset();
    }
    return written;
}

bool TCasPartEditor::WritePackage() {
    try {
        // The new package is made in memory, where the index can be written after the
        // entries, and replaces the file only when it is complete.
        TMemoryStream bytes;
        TDBPF2Decoder writer;
        writer.CreatePackage(std::make_unique<TBorrowedStream>(bytes));
        writer.CopyAllFrom(FPackage);
        writer.ClosePackage();
        if (!FJournal) {
            bytes.SaveToFile(FFileName);
            return true;
        }
        FJournal->DeclareRoot(QFileInfo(FFileName).path());
        FJournal->Change({FFileName}, [&] { bytes.SaveToFile(FFileName); });
        return true;
    } catch (const Exception& error) {
        LogFailure(SourceSaveAdd, error);
        return false;
    }
}

void TCasPartEditor::Cancel() {
    FFailure.clear();
    try {
        if (FCASP)
            FCASP->DetachStream();
        Close();
    } catch (const Exception& error) {
        LogFailure(SourceCancel, error);
        FCASP.reset();
    }
}

void TCasPartEditor::Close() {
    FCASP.reset();
    FPackage.ClosePackage();
}

void TCasPartEditor::LogFailure(const QString& source, const Exception& error) {
    FLog.LogError(source, error);
    FFailure = error.ClassName() + QStringLiteral(": ") + error.Message();
}
