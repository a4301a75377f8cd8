#include "report/PlanPage.h"

#include "report/GeneratedPage.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// The name of the change the page's style shows, and the word it is shown with.
struct TChangeName {
    TChangeKind Kind;
    const char* Name;
    const char* Word;
};

constexpr std::array<TChangeName, 4> ChangeNames{{
    {TChangeKind::Write, "write", "PlanWrite"},
    {TChangeKind::Replace, "replace", "PlanReplace"},
    {TChangeKind::Remove, "remove", "PlanRemove"},
    {TChangeKind::Skip, "skip", "PlanSkip"},
}};

const TChangeName& NameOf(TChangeKind kind) {
    for (const TChangeName& name : ChangeNames) {
        if (name.Kind == kind)
            return name;
    }
    return ChangeNames.back();
}

// The files changed in one folder.
struct TGroup {
    QString Folder;
    QString Rows;
};

class TPlanRows {
public:
    TPlanRows(TReportContext& context, const TPlanView& view)
        : FContext(context), FView(view),
          FRow(context.Settings.TemplateOrFile(KindPlan, QStringLiteral("Row.Template"),
                                               QStringLiteral("templates/PlanRow"))) {}

    QString Row(const TPlannedChange& change) const {
        const TChangeName& name = NameOf(change.Kind);
        // A file an install replaces holds the same content: it is installed already.
        const bool installed = change.Kind == TChangeKind::Replace && FView.Verb == QLatin1String("install");
        QString row = FRow;
        TPlaceholderValues()
            .Set(TPlaceholder::PChange, QLatin1String(installed ? "installed" : name.Name))
            .Set(TPlaceholder::PWord, FContext.Settings.Word(installed ? QStringLiteral("PlanInstalled")
                                                                       : QLatin1String(name.Word)))
            .Set(TPlaceholder::PName,
                 PageText(change.Kind == TChangeKind::Skip ? change.Reason
                                                           : QFileInfo(change.Target).fileName()))
            .Set(TPlaceholder::PSource, PagePath(change.Source))
            .Fill(row);
        return row;
    }

    // The heading of a folder's group: the Library, the Worlds folder, a rule folder of the
    // install folder, or the folder itself.
    QString Place(const QString& folder) const {
        if (!FView.Library.isEmpty() && folder.startsWith(FView.Library))
            return FContext.Settings.Word(QStringLiteral("PlanLibrary"));
        if (!FView.Worlds.isEmpty() && folder.startsWith(FView.Worlds))
            return FContext.Settings.Word(QStringLiteral("PlanWorlds"));
        if (!FView.ModsFolder.isEmpty() && folder.startsWith(FView.ModsFolder) && folder != FView.ModsFolder)
            return PagePath(folder.mid(FView.ModsFolder.size()).chopped(1));
        return PagePath(folder);
    }

private:
    TReportContext& FContext;
    const TPlanView& FView;
    const QString FRow;
};

QString RunWord(TReportContext& context, const QString& verb) {
    if (verb == QLatin1String("uninstall"))
        return context.Settings.Word(QStringLiteral("UninstallNow"));
    if (verb == QLatin1String("extract"))
        return context.Settings.Word(QStringLiteral("ExtractNow"));
    return context.Settings.Word(QStringLiteral("InstallNow"));
}

} // namespace

void ViewAsPlan(TReportContext& context, QString& page, const TPlanView& view) {
    context.State.CurrentKind = KindPlan;
    const TPlanRows rows(context, view);
    std::vector<TGroup> groups;
    QString skipped;
    std::array<int, ChangeNames.size()> counts{};
    for (const TPlannedChange& change : view.Changes) {
        ++counts[size_t(change.Kind)];
        if (change.Kind == TChangeKind::Skip) {
            skipped += rows.Row(change);
            continue;
        }
        const QString folder = QFileInfo(change.Target).path() + u'/';
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&folder](const TGroup& g) { return g.Folder == folder; });
        if (group == groups.end()) {
            groups.push_back({folder, {}});
            group = std::prev(groups.end());
        }
        group->Rows += rows.Row(change);
    }
    const QString groupTemplate = context.Settings.TemplateOrFile(KindPlan, QStringLiteral("Group.Template"),
                                                                  QStringLiteral("templates/PlanGroup"));
    QString groupsText;
    for (const TGroup& group : groups) {
        QString text = groupTemplate;
        TPlaceholderValues()
            .Set(TPlaceholder::PPlace, rows.Place(group.Folder))
            .Set(TPlaceholder::PFolder, PagePath(group.Folder))
            .Set(TPlaceholder::PRows, group.Rows)
            .Fill(text);
        groupsText += text;
    }
    QString plan = context.Settings.TemplateOrFile(KindPlan, QStringLiteral("Template"),
                                                   QStringLiteral("templates/Plan"));
    TPlaceholderValues()
        .Set(TPlaceholder::PId, QString::number(view.Id))
        .Set(TPlaceholder::PRun, RunWord(context, view.Verb))
        .Set(TPlaceholder::PSubject, PagePath(view.Subject))
        .Set(TPlaceholder::PWrites, QString::number(counts[size_t(TChangeKind::Write)]))
        .Set(TPlaceholder::PReplaces, QString::number(counts[size_t(TChangeKind::Replace)]))
        .Set(TPlaceholder::PRemoves, QString::number(counts[size_t(TChangeKind::Remove)]))
        .Set(TPlaceholder::PSkips, QString::number(counts[size_t(TChangeKind::Skip)]))
        .Set(TPlaceholder::PChange, view.Verb)
        .Set(TPlaceholder::PCount,
             QString::number(view.Changes.size() - size_t(counts[size_t(TChangeKind::Skip)])))
        .Set(TPlaceholder::PGroups, groupsText)
        .Set(TPlaceholder::PSkipped, skipped)
        .Fill(plan);
    FillGeneratedFrame(
        context, page, plan,
        {KindPlan, QStringLiteral("$T.KindPlan"), QFileInfo(view.Subject).fileName(), view.Subject});
}
