#include "app/JournalView.h"

#include "app/Application.h"
#include "app/CommandPage.h"
#include "app/Shell.h"
#include "app/UndoCommand.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "journal/Journal.h"
#include "report/JournalPage.h"

namespace {

const QString JournalSource = QStringLiteral("uMain::TfrmMain.ShowJournal");

void ShowPage(TApplication& app) {
    const TJournal journal(app.WorkFolderPath);
    ShowCommandPage(app, journal.Folder(), JournalSource, [&](TReportContext& context, QString& page) {
        ViewAsJournal(context, page, journal.Folder(), journal.Entries());
    });
}

// The end of a command of the journal page: its lines stay above those of the page again.
void ShowPageAfterCommand(TApplication& app) {
    TOperationLog& log = app.OperationLog;
    log.LogFinish();
    log.KeepCommandLog();
    log.Busy = false;
    ShowPage(app);
}

QString ClearQuestion(const TLocaleTexts& locale, int count) {
    const QString question = locale.LocaleText(QStringLiteral("rsConfirmClearJournal"));
    try {
        return Format(question, {count});
    } catch (const Exception&) {
        // A translation with a wrong format still asks.
        return question;
    }
}

} // namespace

void ShowJournal(TApplication& app) {
    if (!app.OperationLog.Busy)
        ShowPage(app);
}

void UndoFromJournal(TApplication& app, int count) {
    if (app.OperationLog.Busy)
        return;
    UndoAsCommand(app, count);
    ShowPageAfterCommand(app);
}

void ClearJournal(TApplication& app) {
    TOperationLog& log = app.OperationLog;
    if (log.Busy)
        return;
    TJournal journal(app.WorkFolderPath);
    const int count = int(journal.Entries().size());
    if (count > 0 && !app.Window.Confirm(ClearQuestion(app.Locale, count)))
        return;
    log.StartCommand();
    log.LogStart(app.Locale.LocaleText(QStringLiteral("Report.ClearJournal")), journal.Folder(),
                 LogImageCommand);
    try {
        journal.Clear();
    } catch (const Exception& error) {
        log.LogError(JournalSource, error);
    }
    ShowPageAfterCommand(app);
}
