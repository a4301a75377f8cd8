#include "app/Application.h"
#include "cli/CliCommand.h"
#include "cli/CliShell.h"
#include "install/ChangePlan.h"
#include "install/GameCaches.h"
#include "journal/Journal.h"

namespace {

QCommandLineOption ListOption() {
    return QCommandLineOption(QStringLiteral("list"),
                              QStringLiteral("list the operations that can be undone"));
}

QCommandLineOption SkipChangedOption() {
    return QCommandLineOption(QStringLiteral("skip-changed"),
                              QStringLiteral("keep the files changed since and undo every other file"));
}

QCommandLineOption ClearOption() {
    return QCommandLineOption(QStringLiteral("clear"),
                              QStringLiteral("drop every operation and the files it keeps"));
}

QCommandLineOption CleanOption() {
    return QCommandLineOption(QStringLiteral("clean"),
                              QStringLiteral("remove the caches, as an operation to undo"));
}

// The application for this run: its start rolls back what a stopped run left unfinished,
// and what that did or why it could not is printed on standard error.
struct TJournalRun {
    TJournalRun() : App(Window, CliLockWait), Journal(App.WorkFolderPath) {
        PrintLog(App.OperationLog.Lines(), true);
    }

    TCliShell Window;
    TApplication App;
    TJournal Journal;
};

// One line per operation, newest first: its place for undo N, time, kind, files, bytes kept,
// and "unfinished" when an undo of it stopped part-way.
void PrintEntries(const TJournal& journal) {
    int place = 0;
    for (const TJournalEntry& entry : journal.Entries())
        PrintOut(QStringLiteral("%1\t%2\t%3\t%4\t%5%6")
                     .arg(++place)
                     .arg(entry.Time.toString(Qt::ISODate), entry.Kind)
                     .arg(entry.Files.size())
                     .arg(entry.KeptSize)
                     .arg(entry.Unfinished ? QStringLiteral("\tunfinished") : QString()));
}

int RunUndo(const QCommandLineParser& commandLine) {
    TJournalRun run;
    if (commandLine.isSet(ListOption())) {
        if (!commandLine.positionalArguments().isEmpty() || commandLine.isSet(SkipChangedOption()))
            throw CliUsageError{QStringLiteral("--list takes no N and no --skip-changed")};
        PrintEntries(run.Journal);
        return 0;
    }
    int count = 1;
    if (!commandLine.positionalArguments().isEmpty()) {
        bool number = false;
        count = commandLine.positionalArguments()[0].toInt(&number);
        if (!number || count < 1)
            throw CliUsageError{QStringLiteral("N is a number from 1")};
    }
    const std::vector<TJournalEntry> entries = run.Journal.Entries();
    const TUndoOutcome outcome = run.Journal.Undo(count, commandLine.isSet(SkipChangedOption()));
    for (const QString& file : outcome.Kept)
        PrintOut(QStringLiteral("kept\t") + file + QStringLiteral("\tchanged since"));
    for (const QString& file : outcome.Left)
        PrintOut(QStringLiteral("kept\t") + file + QStringLiteral("\tno content noted"));
    for (int i = 0; i < count; ++i)
        PrintOut(QStringLiteral("undone\t%1\t%2")
                     .arg(entries[size_t(i)].Time.toString(Qt::ISODate), entries[size_t(i)].Kind));
    return 0;
}

int RunJournal(const QCommandLineParser& commandLine) {
    TJournalRun run;
    if (commandLine.isSet(ClearOption()))
        run.Journal.Clear();
    else
        PrintEntries(run.Journal);
    return 0;
}

int RunCaches(const QCommandLineParser& commandLine) {
    TJournalRun run;
    const std::vector<TCacheFile> caches = GameCaches(run.App.FindGameFolders().Documents);
    if (commandLine.isSet(CleanOption())) {
        TChangePlan plan(run.App.WorkFolderPath, false);
        CleanGameCaches(plan, caches);
        plan.Finish();
        for (const TPlannedChange& change : plan.Changes())
            PrintOut(ChangeLine(change));
        return 0;
    }
    for (const TCacheFile& cache : caches)
        PrintOut(cache.Path + u'\t' + QString::number(cache.Size));
    return 0;
}

} // namespace

std::vector<CliCommand> JournalCommands() {
    return {
        {QStringLiteral("undo"),
         QStringLiteral(
             "Reverses the last operation, or the N last, newest first, putting back every file it\n"
             "wrote, replaced or removed byte for byte. A file changed since stops the undo with\n"
             "its name, before anything of that operation is undone; with --skip-changed, such files\n"
             "are kept as they are (a kept line names each) and every other file is undone, as one\n"
             "new operation that undo can reverse in its turn. An undo that stopped part-way is\n"
             "finished first. With --list, prints one line per operation, newest first: N, time,\n"
             "kind, files changed, bytes kept aside, and unfinished for an undo that stopped."),
         {{QStringLiteral("N"), QStringLiteral("how many operations to undo (1 when left out)"), true}},
         {ListOption(), SkipChangedOption()},
         RunUndo},
        {QStringLiteral("journal"),
         QStringLiteral("Lists the operations that can be undone, as undo --list does; with --clear, drops\n"
                        "them and the files they keep aside."),
         {},
         {ClearOption()},
         RunJournal},
        {QStringLiteral("caches"),
         QStringLiteral(
             "Lists the game's cache files that go stale when content changes, with their sizes in\n"
             "bytes; with --clean, removes them (undo puts them back) and prints a remove line for\n"
             "each."),
         {},
         {CleanOption()},
         RunCaches},
    };
}
