#include "collection/CollectionPage.h"

#include "base/LinkArgument.h"
#include "collection/CollectionScan.h"
#include "collection/CollectionThumbnails.h"
#include "collection/FindingErrorText.h"
#include "collection/SeenTypes.h"
#include "report/GeneratedPage.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "status/OperationLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Whether a row offers to uninstall its package (not one that cannot be read), or nothing at all.
enum class TUninstall { Offered, NotOffered, NoActions };

class TRows {
public:
    TRows(TReportContext& context, TCollectionThumbnails& thumbnails, const QString& folder)
        : FContext(context), FThumbnails(thumbnails), FFolder(folder), FRoot(EncodeLinkArgument(folder)),
          FTemplate(Template("Row.Template")), FThumbnail(Template("Thumbnail.Template")),
          FNoThumbnail(Template("NoThumbnail.Template")), FUninstall(Template("Uninstall.Template")),
          FTrash(Template("Trash.Template")) {}

    // A row of the file: its picture when it is a package, the link that selects it, the
    // detail as text and the note as words, and the links that uninstall and trash it.
    void Add(const char* kind, const QString& path, const QString& detail, const QString& note = {},
             TUninstall uninstall = TUninstall::Offered) {
        const bool package = CollectionKind(path) == TCollectionKind::Package;
        const QString link = EncodeLinkArgument(QDir(FFolder).filePath(path));
        QString actions =
            uninstall == TUninstall::NoActions
                ? QString()
                : (package && uninstall == TUninstall::Offered ? FUninstall : QString()) + FTrash;
        TPlaceholderValues().Set(TPlaceholder::KLink, link).Set(TPlaceholder::KRoot, FRoot).Fill(actions);
        const QString picture = package ? FThumbnails.OfPackage(path) : QString();
        QString thumbnail = picture.isEmpty() ? FNoThumbnail : FThumbnail;
        FillPlaceholder(thumbnail, TPlaceholder::KThumbnail, PageLink(picture));
        QString row = FTemplate;
        TPlaceholderValues()
            .Set(TPlaceholder::KKind, QString::fromLatin1(kind))
            .Set(TPlaceholder::KThumbnail, thumbnail)
            .Set(TPlaceholder::KLink, link)
            .Set(TPlaceholder::KPath, PageText(path))
            .Set(TPlaceholder::KDetail, PageText(detail))
            .Set(TPlaceholder::KNote, note)
            .Set(TPlaceholder::KActions, actions)
            .Fill(row);
        Text += row;
    }

    QString Text;

private:
    QString Template(const char* key) { return FContext.Template(QString::fromLatin1(key), KindCollection); }

    TReportContext& FContext;
    TCollectionThumbnails& FThumbnails;
    const QString& FFolder;
    const QString FRoot;
    const QString FTemplate;
    const QString FThumbnail;
    const QString FNoThumbnail;
    const QString FUninstall;
    const QString FTrash;
};

} // namespace

void ViewAsCollection(TReportContext& context, QString& page, const QString& folder,
                      const TCollectionScan& scan, const QString& notice) {
    context.State.CurrentKind = KindCollection;
    const TCollectionFindings& findings = scan.Findings;
    const TReportSettings& words = context.Settings;
    TCollectionThumbnails thumbnails(context, folder);
    TRows identical{context, thumbnails, folder}, seenConflicts{context, thumbnails, folder},
        otherConflicts{context, thumbnails, folder}, same{context, thumbnails, folder},
        broken{context, thumbnails, folder}, unloaded{context, thumbnails, folder},
        twins{context, thumbnails, folder};
    for (const TIdenticalFile& file : findings.Identical)
        identical.Add("identical", file.Path, file.Hash);
    for (const TConflictHolder& holder : findings.Conflicts)
        (IsSeenType(holder.Key.Type) ? seenConflicts : otherConflicts)
            .Add("conflict", holder.Path, holder.Key.TGIName(), words.Word(RoleWords(holder.Role)));
    for (const TSameHolder& holder : findings.Same)
        same.Add("same", holder.Path, holder.Key.TGIName());
    for (const TBrokenFile& file : findings.Broken)
        broken.Add("broken", file.Path, FindingErrorText(context.Log.Texts, file.Error), QString(),
                   TUninstall::NotOffered);
    for (const TUnloadedFile& file : findings.Unloaded)
        unloaded.Add("unloaded", file.Path, QString(), words.Word(file.Words.Name, file.Words.Values));
    for (const TTwinFolders& folders : findings.Twins)
        twins.Add("twins", folders.Parent, folders.Names.join(QStringLiteral(", ")),
                  words.Word(QStringLiteral("TwinsNote")), TUninstall::NoActions);
    const QString groupTemplate = context.Template(QStringLiteral("Group.Template"), KindCollection);
    const auto group = [&](const char* kind, const char* heading, const TRows& rows) {
        QString text = groupTemplate;
        TPlaceholderValues()
            .Set(TPlaceholder::KKind, QString::fromLatin1(kind))
            .Set(TPlaceholder::KText, words.Word(QString::fromLatin1(heading)))
            .Set(TPlaceholder::KRows, rows.Text)
            .Fill(text);
        return text;
    };
    QString view = context.Template(QStringLiteral("Template"), KindCollection);
    TPlaceholderValues()
        .Set(TPlaceholder::KFolder, PagePath(folder))
        .Set(TPlaceholder::KPackages, QString::number(findings.Packages))
        .Set(TPlaceholder::KIdenticalCount, QString::number(findings.IdenticalGroups))
        .Set(TPlaceholder::KConflictCount, QString::number(findings.ConflictKeys))
        .Set(TPlaceholder::KCount, QString::number(findings.SameKeys))
        .Set(TPlaceholder::KIdentical, identical.Text)
        .Set(TPlaceholder::KConflicts, group("conflicts-seen", "ConflictsSeen", seenConflicts) +
                                           group("conflicts", "ConflictsOther", otherConflicts) +
                                           group("same", "SameData", same))
        .Set(TPlaceholder::KBroken, broken.Text)
        .Set(TPlaceholder::KUnloaded, unloaded.Text)
        .Set(TPlaceholder::KTwins, twins.Text.isEmpty() ? QString() : group("twins", "TwinFolders", twins))
        .Fill(view);
    FillGeneratedFrame(context, page, notice + view,
                       {KindCollection, KindCollection, QFileInfo(folder).fileName(), folder});
}
