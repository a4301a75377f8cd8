// Writes the input's rows into a collection index, as another program could, and scans the
// folder: every finding names a file the folder has. Each input starts from the same clean
// index.
//
// One change a line, its fields separated by tabs: "P" (a packages row: path, size, mtime,
// hash, error; a row of a path the index has replaces it), "R" (resources: package, type,
// grp, instance, data_size, data_hash) or "I" (items: package, type, grp, instance, tag,
// name, description, part_type, flags, price, lot_type, search), then the values: "i:N" an
// integer, "r:N" a real number, "b:HEX" bytes, "n:" NULL, anything else text; or "S" and a
// statement of SQL (a trigger, a table, a view, a change of the schema).
#include "collection/CollectionScan.h"
#include "install/ResourceConfig.h"

#include "PackageBuilder.h"
#include "TreeFile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr quint32 ImageType = 0x00B2D882;

QVariant Value(const QString& field) {
    const QString value = field.mid(2);
    if (field.startsWith(QStringLiteral("i:")))
        return value.toLongLong();
    if (field.startsWith(QStringLiteral("r:")))
        return value.toDouble();
    if (field.startsWith(QStringLiteral("b:")))
        return QByteArray::fromHex(value.toLatin1());
    if (field.startsWith(QStringLiteral("n:")))
        return QVariant(QMetaType::fromType<qint64>());
    return field;
}

QString Insert(const QString& kind) {
    if (kind == QStringLiteral("P"))
        return QStringLiteral(
            "INSERT OR REPLACE INTO packages(path, size, mtime, hash, error) VALUES(?, ?, ?, ?, ?)");
    if (kind == QStringLiteral("R"))
        return QStringLiteral("INSERT INTO resources VALUES(?, ?, ?, ?, ?, ?)");
    if (kind == QStringLiteral("I"))
        return QStringLiteral("INSERT INTO items VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    return {};
}

struct StoredRowsHarness {
    QTemporaryDir Mods;
    QTemporaryDir Work;
    QString Index;
    QByteArray CleanIndex;
    QSet<QString> Listed;
    TResourceConfig Config;

    StoredRowsHarness() {
        const QByteArray a = BuildPackage({{ImageType, 0, 1, "a"}});
        WriteTreeFile(Mods.path(), QStringLiteral("Resource.cfg"), "PackedFile Packages/*.package\n");
        WriteTreeFile(Mods.path(), QStringLiteral("Packages/a.package"), a);
        WriteTreeFile(Mods.path(), QStringLiteral("Packages/copy of a.package"), a);
        WriteTreeFile(Mods.path(), QStringLiteral("Packages/b.package"),
                      BuildPackage({{ImageType, 0, 1, "b"}}));
        WriteTreeFile(Mods.path(), QStringLiteral("loose.package"), BuildPackage({{ImageType, 0, 2, "c"}}));
        for (const TCollectionFile& file : ListCollection(Mods.path()))
            Listed.insert(file.Path);
        Config = TResourceConfig::Load(Mods.path());
        Index = CollectionDatabaseFile(Work.path(), Mods.path());
        ScanCollection(Work.path(), Mods.path(), Config, 0);
        QFile file(Index);
        if (file.open(QIODevice::ReadOnly))
            CleanIndex = file.readAll();
    }

    void Write(const QString& text) {
        QFile::remove(Index + QStringLiteral("-journal"));
        QFile file(Index);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(CleanIndex);
        file.close();
        const QString connection = QStringLiteral("fuzz-rows");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            database.setDatabaseName(Index);
            if (database.open()) {
                for (const QString& line : text.split(u'\n')) {
                    const QStringList fields = line.split(u'\t');
                    QSqlQuery query(database);
                    if (fields.front() == QStringLiteral("S") && fields.size() > 1) {
                        query.exec(fields.mid(1).join(u'\t'));
                        continue;
                    }
                    const QString insert = Insert(fields.front());
                    if (insert.isEmpty() || !query.prepare(insert))
                        continue;
                    for (qsizetype i = 1; i < fields.size(); ++i)
                        query.addBindValue(Value(fields[i]));
                    query.exec();
                }
                database.close();
            }
        }
        QSqlDatabase::removeDatabase(connection);
    }

    void Check(const QString& path) const {
        if (!Listed.contains(path))
            std::abort();
    }

    void Scan() const {
        const TCollectionFindings findings = ScanCollection(Work.path(), Mods.path(), Config, 0).Findings;
        for (const TIdenticalFile& file : findings.Identical) {
            Check(file.Path);
            if (file.Hash.size() != 16)
                std::abort();
        }
        for (const TConflictHolder& holder : findings.Conflicts)
            Check(holder.Path);
        for (const TSameHolder& holder : findings.Same)
            Check(holder.Path);
        for (const TBrokenFile& file : findings.Broken)
            Check(file.Path);
        for (const TUnloadedFile& file : findings.Unloaded)
            Check(file.Path);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static StoredRowsHarness harness;
    harness.Write(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    harness.Scan();
    return 0;
}
