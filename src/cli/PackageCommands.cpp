#include "base/Format.h"
#include "base/MemoryStream.h"
#include "cli/CliCommand.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/PackageFile.h"

#include <QFile>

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

int RunData(const QCommandLineParser& commandLine) {
    const QStringList args = commandLine.positionalArguments();
    auto package = OpenPackageReader(args[0]);
    const QString& key = args[1];
    for (int i = 0; i < package->Count(); ++i) {
        const TDBPF2Item& item = package->Item(i);
        if (item.TGIName().compare(key, Qt::CaseInsensitive) != 0 || !item.IsUsable())
            continue;
        package->LoadData(i, std::make_unique<TMemoryStream>());
        const QByteArray bytes = static_cast<TMemoryStream*>(package->Data(i))->ToByteArray();
        package->ReleaseData(i);
        if (args.size() > 2) {
            TMemoryStream(bytes).SaveToFile(args[2]);
        } else {
            WriteOut(bytes);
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
         {},
         RunData},
    };
}
