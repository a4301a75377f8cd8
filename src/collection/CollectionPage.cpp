#include "collection/CollectionPage.h"

#include "collection/CollectionScan.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"

#include <QDir>
#include <QFileInfo>

namespace {

class TRows {
public:
    TRows(const QString& rowTemplate, const QString& folder) : Template(rowTemplate), Folder(folder) {}

    void Add(const char* kind, const QString& path, const QString& detail) {
        QString row = Template;
        TPlaceholderValues()
            .Set(TPlaceholder::KKind, QString::fromLatin1(kind))
            .Set(TPlaceholder::KLink, PageLink(QDir(Folder).filePath(path), TApostrophe::Acute))
            .Set(TPlaceholder::KPath, PageText(path))
            .Set(TPlaceholder::KDetail, PageText(detail))
            .Fill(row);
        Text += row;
    }

    const QString& Template;
    const QString& Folder;
    QString Text;
};

} // namespace

void ViewAsCollection(TReportContext& context, QString& page, const QString& folder,
                      const TCollectionScan& scan, const QString& notice) {
    context.State.CurrentKind = KindCollection;
    const QString row = context.Template(QStringLiteral("Row.Template"), KindCollection);
    const TCollectionFindings& findings = scan.Findings;
    TRows identical{row, folder}, conflicts{row, folder}, broken{row, folder}, unloaded{row, folder};
    for (const TIdenticalFile& file : findings.Identical)
        identical.Add("identical", file.Path, file.Hash);
    for (const TConflictHolder& holder : findings.Conflicts)
        conflicts.Add("conflict", holder.Path, holder.Key.TGIName() + u' ' + RoleText(holder.Role));
    for (const TBrokenFile& file : findings.Broken)
        broken.Add("broken", file.Path, file.Error);
    for (const TUnloadedFile& file : findings.Unloaded)
        unloaded.Add("unloaded", file.Path, file.Reason);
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
    TPlaceholderValues()
        .Set(TPlaceholder::FView, notice + view)
        .Set(TPlaceholder::FTemplate, KindCollection)
        .Set(TPlaceholder::FCaption,
             context.Settings.ReadPageText(KindCollection, QStringLiteral("Caption"), KindCollection))
        .Set(TPlaceholder::FName, PageText(QFileInfo(folder).fileName()))
        .Set(TPlaceholder::FSize, QStringLiteral("0"))
        .Set(TPlaceholder::FFullName, PagePath(folder, TApostrophe::Acute))
        .Set(TPlaceholder::FPath, PagePath(folder))
        .Set(TPlaceholder::SBlank, QStringLiteral("../data/res/blank.png"))
        .Fill(page);
}
