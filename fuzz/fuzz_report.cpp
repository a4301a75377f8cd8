// Builds the package report and the bundle report of the input with the shipped
// templates, and reads it as a pattern category list.
#include "app/Application.h"
#include "app/HeadlessShell.h"
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "report/BundleReport.h"
#include "report/PackageReport.h"
#include "report/PatternReferences.h"
#include "settings/FileKinds.h"

#include "TempWorkFolder.h"

#include <QDir>

#include <cstdint>

namespace {

// The program stays for the whole run; its log and counters start afresh for each input,
// so that no input's lines weigh on the next.
struct ReportHarness {
    TempWorkFolder Work;
    THeadlessShell Window;
    TApplication App{Window};

    ReportHarness() {
        App.FindGameFolders = [] { return TGameFolders{}; };
        QDir().mkpath(App.Reports().ReportFolder);
    }

    void Report(const QByteArray& bytes, const QString& kind) {
        App.OperationLog.StartViewCounters();
        App.OperationLog.LogStart(QStringLiteral("fuzz"), QString(), LogImageView);
        App.Report.CurrentKind = kind;
        App.Reports().BeginPage({});
        QString view = App.Reports().Template(QStringLiteral("Template"));
        if (kind == KindPackage)
            ViewAsPackage(App.Reports(), view, std::make_unique<TMemoryStream>(bytes));
        else
            ViewAsS3Pack(App.Reports(), view, std::make_unique<TMemoryStream>(bytes));
        App.Reports().EndPage();
        App.OperationLog.LogFinish();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ReportHarness harness;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    harness.Report(bytes, KindPackage);
    harness.Report(bytes, KindSims3Pack);
    try {
        ReadPatternReferences(QString::fromUtf8(bytes), [](const TPatternReference&) {});
    } catch (const Exception&) {
    }
    return 0;
}
