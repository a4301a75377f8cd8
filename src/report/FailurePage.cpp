#include "report/FailurePage.h"

#include "base/Exceptions.h"
#include "base/LinkArgument.h"
#include "install/ModsFolder.h"
#include "report/GeneratedPage.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "status/ErrorCause.h"
#include "status/OperationLog.h"

#include <QFileInfo>

namespace {

// The word that puts an error of the class into the player's language.
struct TErrorWord {
    QStringView ClassName;
    const char* Word;
};

constexpr TErrorWord ErrorWords[] = {
    {u"ECommandLinkError", "FailureLink"},
    {u"EJournalError", "FailureJournal"},
    {u"EOutOfMemory", "FailureMemory"},
};

// What went wrong in the player's language: the word of the error's class, the log's words
// of a failed file step, or the word for any other error.
QString CauseOf(TReportContext& context, const Exception& error) {
    const QString name = error.ClassName();
    for (const TErrorWord& known : ErrorWords) {
        if (known.ClassName == name)
            return context.Settings.Word(QLatin1String(known.Word));
    }
    const auto* stream = dynamic_cast<const EStreamError*>(&error);
    if (stream && stream->FileFault())
        return PageText(ErrorCauseText(context.Log.Texts, error));
    return context.Settings.Word(QStringLiteral("FailureOther"));
}

QString FileOf(const TFailureView& view, const Exception& error) {
    const auto* stream = dynamic_cast<const EStreamError*>(&error);
    return stream && stream->FileFault() ? stream->FileFault()->FileName : view.Subject;
}

// One row for each thing the Mods folder lacks.
QString MissingRows(TReportContext& context, const TModsFolderState& state) {
    const QString rowTemplate = context.Settings.TemplateOrFile(
        KindFailure, QStringLiteral("Missing.Template"), QStringLiteral("templates/FailureMissing"));
    QStringList words;
    if (!state.Folder)
        words << QStringLiteral("ModsLacksFolder");
    if (!state.ResourceCfg)
        words << QStringLiteral("ModsLacksResourceCfg");
    else if (!state.ResourceCfgReadable)
        words << QStringLiteral("ModsResourceCfgUnreadable");
    if (!state.Packages)
        words << QStringLiteral("ModsLacksPackages");
    QString rows;
    for (const QString& word : words) {
        QString row = rowTemplate;
        TPlaceholderValues()
            .Set(TPlaceholder::PName, word)
            .Set(TPlaceholder::PWord, context.Settings.Word(word))
            .Fill(row);
        rows += row;
    }
    return rows;
}

// The offer to install into the user folder's Mods folder instead; none without one.
QString DocsOffer(TReportContext& context, const QString& userMods) {
    if (userMods.isEmpty())
        return {};
    QString offer = context.Settings.TemplateOrFile(KindFailure, QStringLiteral("Docs.Template"),
                                                    QStringLiteral("templates/FailureDocs"));
    FillPlaceholder(offer, TPlaceholder::PMods, PagePath(userMods));
    return offer;
}

} // namespace

void ViewAsFailure(TReportContext& context, QString& page, const TFailureView& view, const Exception& error) {
    context.State.CurrentKind = KindFailure;
    const auto* mods = dynamic_cast<const EModsFolderNotSetUp*>(&error);
    QString body = mods ? context.Settings.TemplateOrFile(KindFailure, QStringLiteral("Mods.Template"),
                                                          QStringLiteral("templates/FailureMods"))
                        : context.Settings.TemplateOrFile(KindFailure, QStringLiteral("Template"),
                                                          QStringLiteral("templates/Failure"));
    TPlaceholderValues values;
    values.Set(TPlaceholder::PRun, PageText(view.Operation))
        .Set(TPlaceholder::PSubject, PagePath(view.Subject))
        .Set(TPlaceholder::PKind, PageText(error.ClassName()))
        .Set(TPlaceholder::PMessage, PageText(error.Message()))
        .Set(TPlaceholder::PCause, CauseOf(context, error))
        .Set(TPlaceholder::PFile, PagePath(FileOf(view, error)));
    if (mods)
        values.Set(TPlaceholder::PMods, PagePath(mods->ModsFolder()))
            .Set(TPlaceholder::PModsLink, EncodeLinkArgument(mods->ModsFolder()))
            .Set(TPlaceholder::PMissing, MissingRows(context, mods->State()))
            .Set(TPlaceholder::PDocs, DocsOffer(context, view.UserMods));
    values.Fill(body);
    FillGeneratedFrame(
        context, page, body,
        {KindFailure, QStringLiteral("$T.KindFailure"), QFileInfo(view.Subject).fileName(), view.Subject});
}
