#include "report/FileView.h"

#include "base/FileStream.h"
#include "base/LinkArgument.h"
#include "dbpf/FileHashes.h"
#include "dbpf/PackageFile.h"
#include "install/PlayersFiles.h"
#include "report/ArchiveReport.h"
#include "report/BundleReport.h"
#include "report/ComputerReport.h"
#include "report/ErrorBlock.h"
#include "report/FolderReport.h"
#include "report/PackageReport.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "resources/StringTableFinder.h"
#include "settings/FileKinds.h"
#include "status/OperationLog.h"

#include <QFileInfo>

QString KindOfExtension(TReportContext& context, const QString& extension) {
    return context.Settings.ReadString(KindsSection, extension, KindUnknown);
}

void FillFilePlaceholders(TReportContext& context, QString& page, const QString& fullName,
                          const QString& folder, const QString& extension) {
    const QFileInfo info(fullName);
    TReportState& state = context.State;
    if (state.AtRoot)
        state.CurrentKind = context.Settings.ReadString(KindsSection, KindComputer, KindUnknown);
    else if (info.isDir())
        state.CurrentKind = context.Settings.ReadString(
            KindsSection, state.ShowFolderContents ? KindFolderShow : KindFolder, KindUnknown);
    else
        state.CurrentKind = KindOfExtension(context, extension);
    if (folder.isEmpty())
        context.Log.FilesCount = 0;
    ViewByFormat(context, page, fullName);
    // The view may find the file to be of another kind than its extension says.
    TPlaceholderValues()
        .Set(TPlaceholder::FTemplate, PageText(state.CurrentKind))
        .Set(TPlaceholder::FCaption,
             context.Settings.ReadPageText(state.CurrentKind, QStringLiteral("Caption"), state.CurrentKind))
        .Set(TPlaceholder::FName, PageText(info.fileName()))
        .Set(TPlaceholder::FSize, info.isFile() ? QString::number(info.size()) : QStringLiteral("0"))
        .Set(TPlaceholder::FFullName, PagePath(fullName))
        .Set(TPlaceholder::FLink, EncodeLinkArgument(fullName))
        .Set(TPlaceholder::FPath, PagePath(folder))
        .Set(TPlaceholder::SBlank, QStringLiteral("../data/res/blank.png"))
        .Fill(page);
}

void ViewByFormat(TReportContext& context, QString& page, const QString& fileName) {
    context.Strings.Reset();
    QString view;
    GuardedStep(context, view, QStringLiteral("uView::ViewByFormat"), [&] {
        view = context.Template(QStringLiteral("Template"));
        context.Log.LogProgress(context.Log.Texts.rsDecoding, fileName);
        const QString& kind = context.State.CurrentKind;
        if (IsKind(kind, KindPackage)) {
            FillPlaceholder(view, TPlaceholder::VEdit,
                            IsPlayersFile(fileName, context.WorkFolder)
                                ? context.Settings.TemplateOrFile(kind, QStringLiteral("Edit.Template"),
                                                                  QStringLiteral("templates/PackageEdit"))
                                : QString());
            auto stream = OpenPackageFile(fileName, PreloadPackages(context));
            ViewAsPackage(context, view, std::move(stream),
                          context.FolderHashes ? context.FolderHashes->Find(fileName) : std::nullopt);
        }
        if (IsKind(kind, KindSims3Pack))
            ViewAsS3Pack(context, view, std::make_unique<TFileStream>(fileName, TFileStream::OpenRead));
        if (IsKind(kind, KindFolderShow))
            ViewAsFolder(context, view, fileName);
        if (IsKind(kind, KindArchive))
            ViewAsArchive(context, view, fileName);
        if (IsKind(kind, KindComputer))
            ViewAsComputer(context, view);
    });
    FillPlaceholder(page, TPlaceholder::FView, view);
    context.Log.ShowCounters();
}
