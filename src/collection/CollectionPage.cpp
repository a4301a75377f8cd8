#include "collection/CollectionPage.h"

#include "collection/CollectionScan.h"
#include "collection/CollectionThumbnails.h"
#include "collection/FindingErrorText.h"
#include "report/GeneratedPage.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "status/OperationLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Whether a row offers to uninstall its package: not one that cannot be read.
enum class TUninstall { Offered, NotOffered };

class TRows {
public:
    TRows(TReportContext& context, TCollectionThumbnails& thumbnails, const QString& folder)
        : FContext(context), FThumbnails(thumbnails), FFolder(folder),
          FRoot(PageLink(folder, TApostrophe::Acute)), FTemplate(Template("Row.Template")),
          FThumbnail(Template("Thumbnail.Template")), FNoThumbnail(Template("NoThumbnail.Template")),
          FUninstall(Template("Uninstall.Template")), FTrash(Template("Trash.Template")) {}

    // A row of the file: its picture when it is a package, the link that selects it, the
    // detail as text and the note as words, and the links that uninstall and trash it.
    void Add(const char* kind, const QString& path, const QString& detail, const QString& note = {},
             TUninstall uninstall = TUninstall::Offered) {
        const bool package = CollectionKind(path) == TCollectionKind::Package;
        const QString link = PageLink(QDir(FFolder).filePath(path), TApostrophe::Acute);
        QString actions = (package && uninstall == TUninstall::Offered ? FUninstall : QString()) + FTrash;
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
    TRows identical{context, thumbnails, folder}, conflicts{context, thumbnails, folder},
        broken{context, thumbnails, folder}, unloaded{context, thumbnails, folder};
    for (const TIdenticalFile& file : findings.Identical)
        identical.Add("identical", file.Path, file.Hash);
    for (const TConflictHolder& holder : findings.Conflicts)
        conflicts.Add("conflict", holder.Path, holder.Key.TGIName(), words.Word(RoleWords(holder.Role)));
    for (const TBrokenFile& file : findings.Broken)
        broken.Add("broken", file.Path, FindingErrorText(context.Log.Texts, file.Error), QString(),
                   TUninstall::NotOffered);
    for (const TUnloadedFile& file : findings.Unloaded)
        unloaded.Add("unloaded", file.Path, QString(), words.Word(file.Words.Name, file.Words.Values));
    QString view = context.Template(QStringLiteral("Template"), KindCollection);
    TPlaceholderValues()
        .Set(TPlaceholder::KFolder, PagePath(folder))
        .Set(TPlaceholder::KPackages, QString::number(findings.Packages))
        .Set(TPlaceholder::KIdenticalCount, QString::number(findings.IdenticalGroups))
        .Set(TPlaceholder::KConflictCount, QString::number(findings.ConflictKeys))
        .Set(TPlaceholder::KIdentical, identical.Text)
        .Set(TPlaceholder::KConflicts, conflicts.Text)
        .Set(TPlaceholder::KBroken, broken.Text)
        .Set(TPlaceholder::KUnloaded, unloaded.Text)
        .Fill(view);
    FillGeneratedFrame(context, page, notice + view,
                       {KindCollection, KindCollection, QFileInfo(folder).fileName(), folder});
}
