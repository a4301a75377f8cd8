#include "base/FileStream.h"
#include "base/Format.h"
#include "cli/CliCommand.h"
#include "cli/StdoutStream.h"
#include "cli/StoredOptions.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "dbpf/PackageFile.h"

#include <cstdio>

namespace {

// The reader reads the index and then only what is asked for.
std::unique_ptr<TDBPF2Decoder> OpenPackageReader(const QString& fileName) {
    auto package = std::make_unique<TDBPF2Decoder>();
    package->OpenPackage(OpenPackageFile(fileName, false));
    return package;
}

int RunEntries(const QCommandLineParser& commandLine) {
    auto package = OpenPackageReader(commandLine.positionalArguments()[0]);
    for (int i = 0; i < package->Count(); ++i) {
        const TDBPF2Item& item = package->Item(i);
        QString line =
            Format(QStringLiteral("%s %u %u %u %u %u"), {item.TGIName(), item.Offset, item.StoredSize,
                                                         item.DataSize, item.Compressed, item.Marker});
        if (item.IsDeleted())
            line += QStringLiteral(" deleted");
        PrintOut(line);
    }
    return 0;
}

int RunHash(const QCommandLineParser& commandLine) {
    auto package = OpenPackageReader(commandLine.positionalArguments()[0]);
    PrintOut(Format(QStringLiteral("%.16x"), {package->ContentHash()}));
    return 0;
}

QCommandLineOption LimitOption() {
    return QCommandLineOption(QStringLiteral("limit"),
                              QStringLiteral("the most the entry may hold, in MiB; without it the "
                                             "EntrySizeLimit setting (256 by default)"),
                              QStringLiteral("MIB"));
}

quint64 EntrySizeLimit(const QCommandLineParser& commandLine) {
    TOptions options = StoredOptions();
    if (commandLine.isSet(QStringLiteral("limit"))) {
        bool ok = false;
        options.EntrySizeLimit = commandLine.value(QStringLiteral("limit")).toInt(&ok);
        if (!ok || options.EntrySizeLimit <= 0)
            throw CliUsageError{QStringLiteral("--limit takes a positive number of MiB")};
    }
    return EntrySizeLimitBytes(options);
}

// The data goes straight to its target: only a compressed entry is held in memory whole.
int RunData(const QCommandLineParser& commandLine) {
    const QStringList args = commandLine.positionalArguments();
    const quint64 limit = EntrySizeLimit(commandLine);
    auto package = OpenPackageReader(args[0]);
    package->EntrySizeLimit = limit;
    const QString& key = args[1];
    for (int i = 0; i < package->Count(); ++i) {
        const TDBPF2Item& item = package->Item(i);
        if (item.TGIName().compare(key, Qt::CaseInsensitive) != 0 || !item.IsUsable())
            continue;
        const TEntryRelease release(*package, i);
        if (args.size() > 2) {
            auto* out = new TSaveFileStream(args[2]);
            package->LoadData(i, std::unique_ptr<TStream>(out));
            out->Commit();
        } else {
            package->LoadData(i, std::make_unique<TStdoutStream>());
            std::fflush(stdout);
        }
        return 0;
    }
    PrintErr(QStringLiteral("no entry ") + key);
    return 1;
}

} // namespace

std::vector<CliCommand> PackageCommands() {
    const CliArgument file{QStringLiteral("FILE"), QStringLiteral("the package")};
    const CliArgument key{QStringLiteral("TGINAME"), QStringLiteral("the entry's key: TYPE-GROUP-INSTANCE")};
    return {
        {QStringLiteral("entries"),
         QStringLiteral("Lists the entries of a package's index."),
         {file},
         {},
         RunEntries},
        {QStringLiteral("hash"), QStringLiteral("Prints a package's content hash."), {file}, {}, RunHash},
        {QStringLiteral("data"),
         QStringLiteral("Writes the uncompressed data of the first entry with the key."),
         {file,
          key,
          {QStringLiteral("OUT"), QStringLiteral("the file to write; standard output without it"), true}},
         {LimitOption()},
         RunData},
    };
}
