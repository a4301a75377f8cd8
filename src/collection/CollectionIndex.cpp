#include "collection/CollectionIndex.h"

#include "base/Format.h"
#include "collection/CollectionErrors.h"
#include "collection/FactsReadAhead.h"
#include "collection/IndexSchema.h"
#include "collection/StoredPackage.h"
#include "dbpf/ContentHash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>

namespace {

constexpr int BatchSize = 64;

QSqlQuery Prepared(const QString& connection, const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.prepare(sql))
        throw ECollectionError(query.lastError().text());
    return query;
}

void Run(QSqlQuery& query) {
    if (!query.exec())
        throw ECollectionError(query.lastError().text());
}

QSqlQuery Prepared(const QString& connection, const char* sql) {
    return Prepared(connection, QString::fromLatin1(sql));
}

void Run(const QString& connection, const QString& sql) {
    QSqlQuery query = Prepared(connection, sql);
    Run(query);
}

// The first column of the first row of a query without parameters.
QVariant Single(const QString& connection, const char* sql) {
    QSqlQuery query = Prepared(connection, sql);
    Run(query);
    return query.next() ? query.value(0) : QVariant();
}

QString Meta(const QString& connection, const char* key) {
    QSqlQuery query = Prepared(connection, "SELECT value FROM meta WHERE key = ?");
    query.addBindValue(QString::fromLatin1(key));
    Run(query);
    return query.next() ? query.value(0).toString() : QString();
}

void SetMeta(const QString& connection, const char* key, const QString& value) {
    QSqlQuery query = Prepared(connection, "INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)");
    query.addBindValue(QString::fromLatin1(key));
    query.addBindValue(value);
    Run(query);
}

TResourceKey KeyOf(const QSqlQuery& query, int first) {
    return {quint32(query.value(first).toLongLong()), quint32(query.value(first + 1).toLongLong()),
            quint64(query.value(first + 2).toLongLong())};
}

// Text bound as itself; a null string would be bound as NULL.
QVariant TextValue(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

void BindKey(QSqlQuery& query, const TResourceKey& key) {
    query.addBindValue(qint64(key.Type));
    query.addBindValue(qint64(key.Group));
    query.addBindValue(qint64(key.Instance));
}

// Commits on success, rolls back when left by an exception.
class TTransaction {
public:
    explicit TTransaction(const QString& connection) : FConnection(connection) {
        if (!QSqlDatabase::database(FConnection, false).transaction())
            throw ECollectionError(QSqlDatabase::database(FConnection, false).lastError().text());
    }
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    ~TTransaction() {
        if (!FDone)
            QSqlDatabase::database(FConnection, false).rollback();
    }
    void Commit() {
        if (!QSqlDatabase::database(FConnection, false).commit())
            throw ECollectionError(QSqlDatabase::database(FConnection, false).lastError().text());
        FDone = true;
    }

private:
    QString FConnection;
    bool FDone = false;
};

struct TStored {
    qint64 Id;
    qint64 Size;
    qint64 Modified;
};

struct TPendingFile {
    const TCollectionFile* File;
    qint64 OldId;
    TPackageFacts Facts;
};

// The statements that change packages in the index, each prepared once for a whole update.
class TPackageWriter {
public:
    explicit TPackageWriter(const QString& connection)
        : FRemoveResources(Prepared(connection, "DELETE FROM resources WHERE package = ?")),
          FRemoveItems(Prepared(connection, "DELETE FROM items WHERE package = ?")),
          FRemovePackage(Prepared(connection, "DELETE FROM packages WHERE id = ?")),
          FPackage(Prepared(connection,
                            "INSERT INTO packages(path, size, mtime, hash, error) VALUES(?, ?, ?, ?, ?)")),
          FResource(Prepared(connection, "INSERT INTO resources(package, type, grp, instance, data_size, "
                                         "data_hash) VALUES(?, ?, ?, ?, ?, ?)")),
          FItem(Prepared(connection,
                         "INSERT INTO items(package, type, grp, instance, tag, name, description, "
                         "part_type, flags, price, lot_type, search) "
                         "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {}

    void Remove(qint64 id) {
        for (QSqlQuery* query : {&FRemoveResources, &FRemoveItems, &FRemovePackage}) {
            query->addBindValue(id);
            Run(*query);
        }
    }

    void Store(const TPendingFile& pending) {
        if (pending.OldId != 0)
            Remove(pending.OldId);
        const TPackageFacts& facts = pending.Facts;
        FPackage.addBindValue(pending.File->Path);
        FPackage.addBindValue(pending.File->Size);
        FPackage.addBindValue(pending.File->Modified);
        FPackage.addBindValue(TextValue(facts.Hash));
        FPackage.addBindValue(TextValue(facts.Error));
        Run(FPackage);
        const qint64 id = FPackage.lastInsertId().toLongLong();
        for (const TResourceFacts& resource : facts.Resources) {
            FResource.addBindValue(id);
            BindKey(FResource, resource.Key);
            const QVariant unknown(QMetaType::fromType<qint64>());
            FResource.addBindValue(resource.Data ? QVariant(resource.Data->Size) : unknown);
            FResource.addBindValue(resource.Data ? QVariant(qint64(resource.Data->Hash)) : unknown);
            Run(FResource);
        }
        for (const TCatalogFacts& catalog : facts.Items) {
            FItem.addBindValue(id);
            BindKey(FItem, catalog.Key);
            FItem.addBindValue(TextValue(catalog.Tag));
            FItem.addBindValue(TextValue(catalog.Name));
            FItem.addBindValue(TextValue(catalog.Description));
            FItem.addBindValue(qint64(catalog.PartType));
            FItem.addBindValue(TextValue(catalog.Flags));
            FItem.addBindValue(catalog.Price);
            FItem.addBindValue(qint64(catalog.LotType));
            FItem.addBindValue(QString(catalog.Name + u'\n' + catalog.Description).toCaseFolded());
            Run(FItem);
        }
    }

private:
    QSqlQuery FRemoveResources;
    QSqlQuery FRemoveItems;
    QSqlQuery FRemovePackage;
    QSqlQuery FPackage;
    QSqlQuery FResource;
    QSqlQuery FItem;
};

void RemoveDatabaseFiles(const QString& databaseFile) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        const QString name = databaseFile + QString::fromLatin1(suffix);
        if (QFileInfo::exists(name) && !QFile::remove(name))
            throw ECollectionError(QStringLiteral("The index \"%1\" cannot be removed").arg(name));
    }
}

} // namespace

QString CollectionDatabaseFile(const QString& workFolder, const QString& folder) {
    const QByteArray path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).toUtf8();
    return QDir(workFolder)
        .filePath(QStringLiteral("collection/") +
                  Format(QStringLiteral("%.16x"), {HashBytes(path.constData(), path.size())}) +
                  QStringLiteral(".sqlite"));
}

TCollectionIndex::TCollectionIndex(const QString& databaseFile, const QString& folder, int locale) {
    static std::atomic<int> connections{0};
    FConnection = QStringLiteral("collection-%1").arg(++connections);
    if (!QDir().mkpath(QFileInfo(databaseFile).absolutePath()))
        throw ECollectionError(QStringLiteral("The folder of \"%1\" cannot be created").arg(databaseFile));
    const TState state =
        QFileInfo::exists(databaseFile) ? Check(databaseFile, folder, locale) : TState::Empty;
    if (state == TState::Unusable)
        RemoveDatabaseFiles(databaseFile);
    Open(databaseFile, false);
    if (state != TState::Usable)
        CreateSchema(folder, locale);
}

TCollectionIndex::~TCollectionIndex() {
    Close();
}

void TCollectionIndex::Open(const QString& databaseFile, bool readOnly) {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
    if (!database.isValid())
        throw ECollectionError(QStringLiteral("Qt's SQLite driver (QSQLITE) is missing"));
    database.setDatabaseName(databaseFile);
    if (readOnly)
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (!database.open())
        throw ECollectionError(database.lastError().text());
}

void TCollectionIndex::Close() {
    {
        QSqlDatabase database = QSqlDatabase::database(FConnection, false);
        if (database.isValid())
            database.close();
    }
    QSqlDatabase::removeDatabase(FConnection);
}

TCollectionIndex::TState TCollectionIndex::Check(const QString& databaseFile, const QString& folder,
                                                 int locale) {
    // A write a run left unfinished is undone first, as a connection that may write does
    // before it reads; the checks then read what that left.
    if (QFileInfo::exists(databaseFile + QStringLiteral("-journal"))) {
        Open(databaseFile, false);
        try {
            Single(FConnection, "PRAGMA user_version");
        } catch (const ECollectionError&) {
            // The checks below meet the same failure and say why.
        }
        Close();
    }
    Open(databaseFile, true);
    QString reason;
    try {
        const qint64 application = Single(FConnection, "PRAGMA application_id").toLongLong();
        const qint64 version = Single(FConnection, "PRAGMA user_version").toLongLong();
        if (application == 0 && version == 0 &&
            Single(FConnection, "SELECT count(*) FROM sqlite_master").toInt() == 0) {
            Close();
            return TState::Empty;
        }
        if (application != ApplicationId)
            reason = QStringLiteral("not an index of this program");
        else if (version != SchemaVersion)
            reason = QStringLiteral("schema version %1").arg(version);
        else if (const QString schema = SchemaDifference(FConnection); !schema.isEmpty())
            reason = QStringLiteral("schema differs: ") + schema;
        else if (Single(FConnection, "PRAGMA quick_check").toString() != QStringLiteral("ok"))
            reason = QStringLiteral("damaged");
        else if (Meta(FConnection, "folder") != folder)
            reason = QStringLiteral("index of another folder");
        else if (Meta(FConnection, "locale") != QString::number(locale))
            reason = QStringLiteral("names in another language");
    } catch (const ECollectionError& error) {
        reason = QStringLiteral("damaged: ") + error.Message();
    }
    Close();
    FRebuilt = reason;
    return reason.isEmpty() ? TState::Usable : TState::Unusable;
}

void TCollectionIndex::CreateSchema(const QString& folder, int locale) {
    TTransaction transaction(FConnection);
    for (const QString& sql : IndexSchemaStatements())
        Run(FConnection, sql);
    SetMeta(FConnection, "folder", folder);
    SetMeta(FConnection, "locale", QString::number(locale));
    // Pragmas take no parameters; both values are the program's own constants.
    Run(FConnection, QStringLiteral("PRAGMA application_id = ") + QString::number(ApplicationId));
    Run(FConnection, QStringLiteral("PRAGMA user_version = ") + QString::number(SchemaVersion));
    transaction.Commit();
}

int TCollectionIndex::Update(const std::vector<TCollectionFile>& files, const TIndexProgress& progress) {
    FStartFailure.clear();
    const QString folder = Meta(FConnection, "folder");
    const int locale = Meta(FConnection, "locale").toInt();
    // A row that is not as the index writes it is dropped, and its file read anew.
    QHash<QString, TStored> stored;
    std::vector<qint64> dropped;
    {
        QSqlQuery query = Prepared(FConnection, "SELECT id, path, size, mtime, hash, error FROM packages");
        Run(query);
        while (query.next()) {
            const std::optional<TStoredPackage> row =
                StoredPackage({query.value(0), query.value(1), query.value(2), query.value(3), query.value(4),
                               query.value(5)});
            if (row)
                stored.insert(row->Path, {row->Id, row->Size, row->Modified});
            else
                dropped.push_back(query.value(0).toLongLong());
        }
    }
    FListed.clear();
    std::vector<TPendingFile> pending;
    for (const TCollectionFile& file : files) {
        if (file.Kind != TCollectionKind::Package)
            continue;
        FListed.insert(file.Path);
        const auto found = stored.constFind(file.Path);
        if (found == stored.cend()) {
            pending.push_back({&file, 0, {}});
            continue;
        }
        if (found->Size != file.Size || found->Modified != file.Modified)
            pending.push_back({&file, found->Id, {}});
        stored.erase(found);
    }
    TPackageWriter writer(FConnection);
    {
        TTransaction transaction(FConnection);
        for (const TStored& gone : std::as_const(stored))
            writer.Remove(gone.Id);
        for (const qint64 id : dropped)
            writer.Remove(id);
        transaction.Commit();
    }
    // The files are read on every core while those read are stored in order; a
    // transaction holds BatchSize of them.
    const int total = int(pending.size());
    QStringList fileNames;
    for (const TPendingFile& file : pending)
        fileNames.append(QDir(folder).filePath(file.File->Path));
    TFactsReadAhead reader(fileNames, locale);
    FStartFailure = reader.StartFailure();
    int written = 0;
    while (written < total) {
        TTransaction transaction(FConnection);
        for (const int end = std::min(total, written + BatchSize); written < end; ++written) {
            if (progress && !progress(written, total)) {
                transaction.Commit();
                return written;
            }
            TPendingFile& file = pending[size_t(written)];
            file.Facts = reader.TakeNext();
            writer.Store(file);
            file.Facts = {};
        }
        transaction.Commit();
    }
    if (progress)
        progress(total, total);
    return total;
}

std::vector<TIndexedPackage> TCollectionIndex::Packages() const {
    QSqlQuery query = Prepared(FConnection, "SELECT id, path, hash, error FROM packages ORDER BY path");
    Run(query);
    std::vector<TIndexedPackage> packages;
    while (query.next()) {
        if (FListed.contains(query.value(1).toString()))
            packages.push_back({query.value(0).toLongLong(), query.value(1).toString(),
                                query.value(2).toString(), query.value(3).toString()});
    }
    return packages;
}

std::vector<TSharedKey> TCollectionIndex::SharedKeys() const {
    QSqlQuery query = Prepared(
        FConnection, "SELECT r.type, r.grp, r.instance, r.package, r.data_size, r.data_hash FROM resources r "
                     "JOIN (SELECT type, grp, instance FROM resources "
                     "GROUP BY type, grp, instance HAVING count(*) > 1) s "
                     "ON r.type = s.type AND r.grp = s.grp AND r.instance = s.instance "
                     "ORDER BY r.type, r.grp, r.instance");
    Run(query);
    std::vector<TSharedKey> shared;
    while (query.next()) {
        const TResourceKey key = KeyOf(query, 0);
        if (shared.empty() || shared.back().Key != key)
            shared.push_back({key, {}});
        TKeyHolder& holder = shared.back().Holders.emplace_back();
        holder.Package = query.value(3).toLongLong();
        if (!query.isNull(4) && !query.isNull(5))
            holder.Data = TResourceData{query.value(4).toLongLong(), quint64(query.value(5).toLongLong())};
    }
    return shared;
}

std::vector<TFoundItem> TCollectionIndex::Find(const QString& text) const {
    QSqlQuery query = Prepared(
        FConnection, "SELECT p.path, i.type, i.grp, i.instance, i.name, i.tag, i.part_type FROM items i "
                     "JOIN packages p ON p.id = i.package WHERE instr(i.search, ?) > 0 "
                     "ORDER BY p.path, i.type, i.grp, i.instance");
    query.addBindValue(text.toCaseFolded());
    Run(query);
    std::vector<TFoundItem> found;
    while (query.next()) {
        if (!FListed.contains(query.value(0).toString()))
            continue;
        found.push_back({query.value(0).toString(), KeyOf(query, 1), query.value(4).toString(),
                         query.value(5).toString(), quint32(query.value(6).toLongLong())});
    }
    return found;
}
