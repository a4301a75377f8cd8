#include "report/JournalPage.h"

#include "report/GeneratedPage.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"

void ViewAsJournal(TReportContext& context, QString& page, const QString& journalFolder,
                   const std::vector<TJournalEntry>& entries) {
    context.State.CurrentKind = KindJournal;
    const QString rowTemplate = context.Settings.TemplateOrFile(KindJournal, QStringLiteral("Row.Template"),
                                                                QStringLiteral("templates/JournalRow"));
    QString rows;
    int count = 0;
    for (const TJournalEntry& entry : entries) {
        QString row = rowTemplate;
        TPlaceholderValues()
            .Set(TPlaceholder::PCount, QString::number(++count))
            .Set(TPlaceholder::PTime, PageText(entry.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))))
            .Set(TPlaceholder::PKind, PageText(entry.Kind))
            .Set(TPlaceholder::PFiles, QString::number(entry.Files.size()))
            .Set(TPlaceholder::PKept, QString::number(entry.KeptSize))
            .Set(TPlaceholder::PSource, PageText(entry.Files.join(QStringLiteral("\n"))))
            .Fill(row);
        rows += row;
    }
    QString view = context.Settings.TemplateOrFile(KindJournal, QStringLiteral("Template"),
                                                   QStringLiteral("templates/Journal"));
    TPlaceholderValues()
        .Set(TPlaceholder::PCount, QString::number(entries.size()))
        .Set(TPlaceholder::PEntries, rows)
        .Fill(view);
    FillGeneratedFrame(context, page, view,
                       {KindJournal, QStringLiteral("$T.KindJournal"), KindJournal, journalFolder});
}
