#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "cli/CliCommand.h"
#include "cli/DecodedFields.h"
#include "cli/StoredOptions.h"
#include "dbpf/DBPF2Decoder.h"
#include "resources/DecoderTypes.h"
#include "resources/StringTableFinder.h"

namespace {

std::unique_ptr<TDBPF2Decoder> ReadPackage(const QString& fileName) {
    auto package = std::make_unique<TDBPF2Decoder>();
    package->EntrySizeLimit = EntrySizeLimitBytes(StoredOptions());
    package->OpenPackage(std::make_unique<TFileStream>(fileName, TFileStream::OpenRead));
    return package;
}

// The index of the first usable entry of that key, or -1.
int FindEntry(TDBPF2Decoder& package, const QString& tgiName) {
    for (int i = 0; i < package.Count(); ++i) {
        const TDBPF2Item& item = package.Item(i);
        if (item.IsUsable() && item.TGIName().compare(tgiName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void PrintFields(const TDBPF2ItemDecoder* decoder) {
    if (!decoder)
        return;
    for (const auto& [name, value] : DecodedFields(*decoder))
        PrintOut(name + u'=' + value);
}

int RunDecode(const QCommandLineParser& commandLine) {
    const QStringList args = commandLine.positionalArguments();
    auto package = ReadPackage(args[0]);
    const QString& key = args[1];
    const int index = FindEntry(*package, key);
    if (index < 0) {
        PrintErr(QStringLiteral("no entry ") + key);
        return 1;
    }
    const TDecoderType* type = FindDecoderType(package->Item(index).Type);
    if (!type) {
        PrintErr(QStringLiteral("no decoder for ") + key);
        return 1;
    }
    try {
        package->DecodeWith(index, type->Create());
    } catch (const Exception&) {
        // What was read before the failure, then the error as every command reports it.
        PrintFields(package->Loaded(index)->AttachedDecoder.get());
        throw;
    }
    PrintFields(package->Loaded(index)->AttachedDecoder.get());
    return 0;
}

quint64 ParseKey(const QString& text) {
    bool ok = false;
    const quint64 key = text.toULongLong(&ok, 16);
    if (!ok)
        throw CliUsageError{QStringLiteral("KEY must be hexadecimal: ") + text};
    return key;
}

QCommandLineOption LocaleOption() {
    return QCommandLineOption(QStringLiteral("locale"),
                              QStringLiteral("the locale to look in first, 0 to 255 (default 0)"),
                              QStringLiteral("N"));
}

int ParseLocale(const QCommandLineParser& commandLine) {
    if (!commandLine.isSet(LocaleOption()))
        return 0;
    const QString text = commandLine.value(LocaleOption());
    bool ok = false;
    const int locale = text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                                  : text.toInt(&ok, 10);
    if (!ok || locale < 0 || locale > 255)
        throw CliUsageError{QStringLiteral("the locale is a number from 0 to 255: ") + text};
    return locale;
}

int RunString(const QCommandLineParser& commandLine) {
    const QStringList args = commandLine.positionalArguments();
    auto package = ReadPackage(args[0]);
    const quint64 key = ParseKey(args[1]);
    TDBPF2STBLFinder finder(ParseLocale(commandLine), package.get());
    PrintOut(finder.FindString(key));
    return 0;
}

} // namespace

std::vector<CliCommand> ResourceCommands() {
    const CliArgument file{QStringLiteral("FILE"), QStringLiteral("the package")};
    return {
        {QStringLiteral("decode"),
         QStringLiteral("Prints the decoded fields of an entry, one Field=value line each."),
         {file, {QStringLiteral("TGINAME"), QStringLiteral("the entry's key: TYPE-GROUP-INSTANCE")}},
         {},
         RunDecode},
        {QStringLiteral("string"),
         QStringLiteral("Prints the text for a key from the package's string tables."),
         {file, {QStringLiteral("KEY"), QStringLiteral("the text's key, hexadecimal")}},
         {LocaleOption()},
         RunString},
    };
}
