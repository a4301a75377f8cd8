#include "base/Format.h"
#include "cli/CliCommand.h"
#include "dbpf/DBPF2Decoder.h"
#include "editor/CasPartEditor.h"
#include "install/PlayersFiles.h"
#include "journal/JournalOperation.h"
#include "settings/WorkFolder.h"
#include "settings/WorkFolderLock.h"
#include "status/LogView.h"
#include "status/OperationLog.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// A flag word as it is named on the command line: in --set and --clear, and as the option
// that replaces it whole.
struct TWordName {
    const char* Word;
    const char* Option;
    const char* Description;
    TCasPartWord Which;
};

constexpr std::array<TWordName, 3> WordNames = {{
    {"type", "type-flags", "replace the type flags with X (hexadecimal, 0x optional)", TCasPartWord::Type},
    {"age-gender", "age-gender", "replace the age and gender flags with X", TCasPartWord::AgeGender},
    {"category", "category", "replace the category flags with X", TCasPartWord::Category},
}};

QCommandLineOption PartTypeOption() {
    return QCommandLineOption(QStringLiteral("part-type"),
                              QStringLiteral("replace the part type with N (decimal, or 0x and hexadecimal)"),
                              QStringLiteral("N"));
}

QCommandLineOption WordOption(const TWordName& name) {
    return QCommandLineOption(QString::fromLatin1(name.Option), QString::fromLatin1(name.Description),
                              QStringLiteral("X"));
}

QCommandLineOption SetOption() {
    return QCommandLineOption(
        QStringLiteral("set"),
        QStringLiteral(
            "set bit BIT (0 to 31) of flag word WORD: type, age-gender or category; may be repeated"),
        QStringLiteral("WORD:BIT"));
}

QCommandLineOption ClearOption() {
    return QCommandLineOption(
        QStringLiteral("clear"),
        QStringLiteral("clear bit BIT of flag word WORD, after every --set; may be repeated"),
        QStringLiteral("WORD:BIT"));
}

QCommandLineOption DryRunOption() {
    return QCommandLineOption(QStringLiteral("dry-run"),
                              QStringLiteral("print the lines without writing any file"));
}

bool AllOf(QStringView text, bool (*accepted)(char16_t)) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [&](QChar c) { return accepted(c.unicode()); });
}

bool IsDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexDigit(char16_t c) {
    return IsDecimalDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QStringView WithoutHexPrefix(const QString& text) {
    return text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? QStringView(text).mid(2)
                                                                      : QStringView(text);
}

// One to eight hexadecimal digits, "0x" in front or not.
quint32 ParseHex(const QString& option, const QString& text) {
    const QStringView digits = WithoutHexPrefix(text);
    if (!AllOf(digits, IsHexDigit) || digits.size() > 8)
        throw CliUsageError{DashedName(option) +
                            QStringLiteral(" takes 1 to 8 hexadecimal digits, 0x optional: ") + text};
    return digits.toUInt(nullptr, 16);
}

quint32 ParsePartType(const QString& text) {
    if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        return ParseHex(QStringLiteral("part-type"), text);
    bool ok = AllOf(text, IsDecimalDigit);
    const quint32 value = ok ? text.toUInt(&ok, 10) : 0;
    if (!ok)
        throw CliUsageError{QStringLiteral("--part-type takes a number from 0 to 4294967295: ") + text};
    return value;
}

struct TBitChange {
    TCasPartWord Which;
    int Bit;
};

TBitChange ParseBitChange(const QString& option, const QString& text) {
    const QString word = text.section(u':', 0, 0);
    const QString bit = text.section(u':', 1);
    const auto name = std::find_if(WordNames.begin(), WordNames.end(),
                                   [&](const TWordName& n) { return word == QLatin1StringView(n.Word); });
    if (name == WordNames.end() || !text.contains(u':'))
        throw CliUsageError{DashedName(option) +
                            QStringLiteral(" takes WORD:BIT with WORD type, age-gender or category: ") +
                            text};
    const int value = AllOf(bit, IsDecimalDigit) && bit.size() <= 2 ? bit.toInt() : -1;
    if (value < 0 || value >= TCasPartFlags::BitCount)
        throw CliUsageError{DashedName(option) + QStringLiteral(" takes a BIT from 0 to 31: ") + text};
    return {name->Which, value};
}

// The change the command line asks for: whole words first, then the bits set, then those
// cleared.
struct TFlagsEdit {
    std::optional<quint32> PartType;
    std::array<std::optional<quint32>, WordNames.size()> Words;
    std::vector<TBitChange> Set;
    std::vector<TBitChange> Clear;

    bool IsEmpty() const {
        return !PartType &&
               std::none_of(Words.begin(), Words.end(), [](const auto& w) { return w.has_value(); }) &&
               Set.empty() && Clear.empty();
    }

    TCasPartFlags AppliedTo(TCasPartFlags flags) const {
        if (PartType)
            flags.PartType = *PartType;
        for (size_t i = 0; i < WordNames.size(); ++i)
            if (Words[i])
                flags.Word(WordNames[i].Which) = *Words[i];
        for (const TBitChange& change : Set)
            flags.SetBit(change.Which, change.Bit, true);
        for (const TBitChange& change : Clear)
            flags.SetBit(change.Which, change.Bit, false);
        return flags;
    }
};

TFlagsEdit ReadFlagsEdit(const QCommandLineParser& commandLine) {
    TFlagsEdit edit;
    if (commandLine.isSet(PartTypeOption()))
        edit.PartType = ParsePartType(commandLine.value(PartTypeOption()));
    for (size_t i = 0; i < WordNames.size(); ++i) {
        const QCommandLineOption option = WordOption(WordNames[i]);
        if (commandLine.isSet(option))
            edit.Words[i] = ParseHex(option.names().constFirst(), commandLine.value(option));
    }
    for (const QString& text : commandLine.values(SetOption()))
        edit.Set.push_back(ParseBitChange(QStringLiteral("set"), text));
    for (const QString& text : commandLine.values(ClearOption()))
        edit.Clear.push_back(ParseBitChange(QStringLiteral("clear"), text));
    if (edit.IsEmpty())
        throw CliUsageError{QStringLiteral("nothing to change: give --part-type, --type-flags, --age-gender, "
                                           "--category, --set or --clear")};
    return edit;
}

// "3 0x00000005 0x00002078 0x80000001"
QString Values(const TCasPartFlags& flags) {
    return Format(QStringLiteral("%u 0x%.8X 0x%.8X 0x%.8X"),
                  {flags.PartType, flags.TypeFlags, flags.AgeGenderFlags, flags.CategoryFlags});
}

// The editor's log is not printed: each file's line says what became of it.
class TUnshownLog : public TLogView {
public:
    void ShowLogLines(const QString&, int) override {}
    void SetStatusText(const QString&) override {}
    void SetOptionsEnabled(bool) override {}
};

// A file's line, and whether it counts as a failure of the run.
struct TFileOutcome {
    QString Line;
    bool Failed = false;
};

TFileOutcome Skipped(const QString& path, const QString& reason, bool failed) {
    return {path + QStringLiteral("\tskipped\t") + reason, failed};
}

TFileOutcome EditFile(const QString& path, const TFlagsEdit& edit, TJournalOperation* journal) {
    const bool dryRun = journal == nullptr;
    if (!IsPlayersFile(path, WorkFolder()))
        return Skipped(path, QStringLiteral("the program's own copy in its working folder"), true);
    TUnshownLog view;
    TOperationLog log(view);
    TDBPF2Decoder package;
    TCasPartEditor editor(package, log);
    editor.SetJournal(journal);
    if (!editor.Load(path) || !editor.HasPart()) {
        const QString failure = editor.Failure();
        const int parts = editor.PartCount();
        editor.Cancel();
        if (!failure.isEmpty())
            return Skipped(path, QStringLiteral("unreadable: ") + failure, true);
        if (!QFileInfo::exists(path))
            return Skipped(path, QStringLiteral("missing"), true);
        return Skipped(path, QStringLiteral("not exactly one CAS part: %1").arg(parts), false);
    }
    const TCasPartFlags old = editor.Loaded();
    editor.Flags = edit.AppliedTo(old);
    const QString line = path + u'\t' + Values(old) + u'\t' + Values(editor.Flags);
    if (editor.Flags == old) {
        editor.Cancel();
        return {line + QStringLiteral("\tunchanged")};
    }
    if (dryRun) {
        editor.Cancel();
        return {line};
    }
    if (!editor.Save())
        return {path + QStringLiteral("\tfailed\t") + editor.Failure(), true};
    return {line};
}

int RunEdit(const QCommandLineParser& commandLine) {
    const TFlagsEdit edit = ReadFlagsEdit(commandLine);
    const bool dryRun = commandLine.isSet(DryRunOption());
    bool failed = false;
    std::optional<TWorkFolderLock> lock;
    std::optional<TJournalOperation> journal;
    if (!dryRun) {
        lock.emplace(CliLockWait);
        journal.emplace(WorkFolder() + QStringLiteral("journal/"), QStringLiteral("edit"));
        // Every folder the edit writes in is noted before the first file is written.
        for (const QString& path : commandLine.positionalArguments()) {
            const QFileInfo file(EditedFile(path));
            if (file.exists())
                journal->DeclareRoot(file.path());
        }
    }
    for (const QString& path : commandLine.positionalArguments()) {
        const TFileOutcome outcome = EditFile(path, edit, journal ? &*journal : nullptr);
        PrintOut(outcome.Line);
        failed = failed || outcome.Failed;
    }
    if (journal)
        journal->Commit();
    return failed ? 1 : 0;
}

} // namespace

std::vector<CliCommand> EditCommands() {
    QList<QCommandLineOption> options = {PartTypeOption()};
    for (const TWordName& name : WordNames)
        options << WordOption(name);
    options << SetOption() << ClearOption() << DryRunOption();
    return {
        {QStringLiteral("edit"),
         QStringLiteral(
             "Changes the four words of the one CAS part of each package: the whole words first, then the\n"
             "bits of --set, then those of --clear. Each package is written anew beside itself and then put\n"
             "in its place, keeping its permissions; one that cannot be written is left as it was.\n"
             "Prints one line per file, its fields separated by tabs:\n"
             "  FILE  old values  new values             written (with --dry-run: would be)\n"
             "  FILE  old values  new values  unchanged  it holds these values already: not written\n"
             "  FILE  skipped     reason                 missing, unreadable, or not exactly one CAS part\n"
             "  FILE  failed      reason                 it could not be written and is left as it was\n"
             "The values are the part type (decimal) and the type, age/gender and category flags (0x and 8\n"
             "hexadecimal digits), separated by blanks. Exits with 1 when any file was missing, unreadable\n"
             "or could not be written; a package without exactly one CAS part is only skipped."),
         {{QStringLiteral("FILE"), QStringLiteral("a package; any number may follow"), false, true}},
         options,
         RunEdit},
    };
}
