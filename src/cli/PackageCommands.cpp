#include "base/Format.h"
#include "base/MemoryStream.h"
#include "cli/CliCommand.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/PackageFile.h"
#include "platform/GameFolders.h"

#include <QFile>

namespace {

// The reader reads the index and then only what is asked for.
std::unique_ptr<TDBPF2Decoder> OpenPackageReader(const QString& fileName) {
    auto package = std::make_unique<TDBPF2Decoder>();
    package->OpenPackage(OpenPackageFile(fileName, false));
    return package;
}

int RunEntries(const QStringList& args) {
    auto package = OpenPackageReader(RequireArg(args, 0, QStringLiteral("FILE")));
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

int RunHash(const QStringList& args) {
    auto package = OpenPackageReader(RequireArg(args, 0, QStringLiteral("FILE")));
    PrintOut(Format(QStringLiteral("%.16x"), {package->ContentHash()}));
    return 0;
}

int RunData(const QStringList& args) {
    auto package = OpenPackageReader(RequireArg(args, 0, QStringLiteral("FILE")));
    const QString key = RequireArg(args, 1, QStringLiteral("TGINAME"));
    for (int i = 0; i < package->Count(); ++i) {
        TDBPF2Item& item = package->Item(i);
        if (item.TGIName().compare(key, Qt::CaseInsensitive) != 0 || !item.IsUsable())
            continue;
        item.LoadData(std::make_unique<TMemoryStream>());
        const QByteArray bytes = static_cast<TMemoryStream*>(item.Data.get())->ToByteArray();
        item.ReleaseData();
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

QString OrNotFound(const QString& path) {
    return path.isEmpty() ? QStringLiteral("(not found)") : path;
}

int RunFolders(const QStringList&) {
    PrintOut(QStringLiteral("user folder: ") + OrNotFound(GameDocumentsFolder()));
    PrintOut(QStringLiteral("install folder: ") + OrNotFound(GameInstallFolder()));
    PrintOut(QStringLiteral("wine prefix: ") + OrNotFound(GameWinePrefix()));
    return 0;
}

} // namespace

std::vector<CliCommand> PackageCommands() {
    return {
        {QStringLiteral("entries"), QStringLiteral("entries FILE"), RunEntries},
        {QStringLiteral("hash"), QStringLiteral("hash FILE"), RunHash},
        {QStringLiteral("data"), QStringLiteral("data FILE TGINAME [OUT]"), RunData},
        {QStringLiteral("folders"), QStringLiteral("folders"), RunFolders},
    };
}
