#include "report/PackageReport.h"

#include "base/Format.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/OtherGames.h"
#include "dbpf/PackageFile.h"
#include "report/CancelledNotice.h"
#include "report/ErrorBlock.h"
#include "report/PackageSections.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "resources/StringTableFinder.h"
#include "settings/FileKinds.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

#include <QFileInfo>

namespace {

const QString Decoding = QStringLiteral("uView::ViewAsPackage::Decoding");

QString HashText(TDBPF2Decoder& package) {
    if (package.Stream->Size() >= LargestHashedPackage)
        return Format(QStringLiteral("%.16x"), {quint32(0xFFFFFFFF)});
    return Format(QStringLiteral("%.16x"), {package.ContentHash()});
}

// Opens the stream in the reader; false, with the error block in the view, when it fails.
// Names are looked up afresh in each package the reader opens, a bundle's included.
bool OpenGuarded(TReportContext& context, QString& view, std::unique_ptr<TStream> stream) {
    context.Strings.Reset();
    bool opened = false;
    GuardedStep(context, view, Decoding, [&] {
        context.Package.OpenPackage(std::move(stream));
        opened = true;
    });
    if (!opened)
        context.Package.ClosePackage();
    context.PackageImages.Clear();
    return opened;
}

// "$V.InstPrefix", "$V.InstName" and "$V.Inst"; when the package is installed, the
// reader is opened on the installed copy. False when that copy cannot be opened.
bool FillInstallState(TReportContext& context, QString& view, const QString& hash) {
    TInstallDestination destination;
    // Without usable install rules the report goes on without what depends on them.
    try {
        destination = InstallDestination(context.Package, hash, context.InstallPlace());
    } catch (const Exception& error) {
        context.Log.LogError(QStringLiteral("uView::ViewAsPackage::Inst"), error);
    }
    const QString& target = destination.Path;
    const bool installed = !target.isEmpty() && QFileInfo(target).isFile();
    TPlaceholderValues()
        .Set(TPlaceholder::VInstPrefix, PageText(destination.Folder))
        .Set(TPlaceholder::VInstName, PagePath(target, TApostrophe::Acute))
        .Set(TPlaceholder::VInst, installed ? QStringLiteral("1") : QStringLiteral("0"))
        .Fill(view);
    if (!installed)
        return true;
    std::unique_ptr<TStream> copy;
    GuardedStep(context, view, Decoding, [&] { copy = OpenPackageFile(target, PreloadPackages(context)); });
    if (!copy) {
        context.Package.ClosePackage();
        return false;
    }
    return OpenGuarded(context, view, std::move(copy));
}

// Which view of another game's package: of one the reader opened, or of one with the old
// header, which it does not open.
enum class TOtherGameView { Opened, OldHeader };

// A package of another game gets a view of its kind, which offers no install, instead of the
// sections; outside a bundle it becomes the kind of the report.
void ShowOtherGamePackage(TReportContext& context, QString& view, const QString& version,
                          TOtherGameView shown) {
    context.Package.ClosePackage();
    context.PackageImages.Clear();
    TReportState& state = context.State;
    if (!IsKind(state.CurrentKind, KindSims3Pack))
        state.CurrentKind = KindOtherGame;
    view = shown == TOtherGameView::OldHeader
               ? context.Settings.TemplateOrFile(KindOtherGame, QStringLiteral("OldHeader.Template"),
                                                 QStringLiteral("templates/OtherGameOld"))
               : context.Template(QStringLiteral("Template"), KindOtherGame);
    FillPlaceholder(view, TPlaceholder::VVersion, version);
}

} // namespace

bool PreloadPackages(TReportContext& context) {
    return context.Settings.ReadBool(QStringLiteral("Common"), QStringLiteral("UseMemoryPreload"), true);
}

void ViewAsPackage(TReportContext& context, QString& view, std::unique_ptr<TStream> stream,
                   std::optional<quint64> knownHash) {
    TReportState& state = context.State;
    TDBPF2Decoder& package = context.Package;
    QString oldHeader;
    bool headerRead = false;
    GuardedStep(context, view, Decoding, [&] {
        oldHeader = stream ? OldHeaderVersion(*stream) : QString();
        headerRead = true;
    });
    if (!headerRead)
        return;
    if (!oldHeader.isEmpty()) {
        ShowOtherGamePackage(context, view, oldHeader, TOtherGameView::OldHeader);
        return;
    }
    if (!OpenGuarded(context, view, std::move(stream)))
        return;
    if (knownHash)
        package.SetContentHash(*knownHash);
    const QString version =
        Format(QStringLiteral("%d.%d"), {package.PackageHeader[TDBPF2Header::MajorVersion],
                                         package.PackageHeader[TDBPF2Header::MinorVersion]});
    if (IsOtherGamePackage(package)) {
        ShowOtherGamePackage(context, view, version, TOtherGameView::Opened);
        return;
    }
    state.AddDescriptor(2, 1, 0, 0, 0);
    context.Progress.SetProgressMaximum(1, package.Count() - 1);
    FillPlaceholder(view, TPlaceholder::VVersion, version);
    const QString hash = HashText(package);
    FillPlaceholder(view, TPlaceholder::VFNV64, hash);
    if (!FillInstallState(context, view, hash))
        return;
    const std::pair<const char*, void (*)(TReportContext&, QString&)> sections[] = {
        {"uView::ViewAsPackage::DEBG", ReportEntryList},
        {"uView::ViewAsPackage::THUM", ReportThumbnailGrid},
        {"uView::ViewAsPackage::LDES", ReportLots},
        {"uView::ViewAsPackage::PTRN", ReportPatternCategories},
        {"uView::ViewAsPackage::SIMS", ReportOutfits},
        {"uView::ViewAsPackage::CASP", ReportCasParts},
        {"uView::ViewAsPackage::OBJD", ReportObjects},
        {"uView::ViewAsPackage::CWAL", ReportPatterns},
    };
    for (const auto& step : sections) {
        const auto section = step.second;
        GuardedStep(context, view, QString::fromLatin1(step.first), [&] { section(context, view); });
    }
    // A stopped report keeps the rows it made, with the line that says where it stopped.
    if (StopRequested(context)) {
        context.Log.LogCancelled();
        view += CancelledNotice(context.Log.Texts.rsCancelled);
    }
    FillPlaceholder(view, TPlaceholder::CId, state.RowId());
    state.AddDescriptor(2, 1, IsKind(state.CurrentKind, KindSims3Pack) ? 1 : 0, 0, 1);
    context.Progress.SetProgressPosition(1, 0);
    package.ClosePackage();
    context.PackageImages.Clear();
}
