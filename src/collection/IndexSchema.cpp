#include "collection/IndexSchema.h"

#include "collection/CollectionErrors.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <tuple>

namespace {

// "TYPE NAME", and the rest of the object as its own line, so that two objects of one name
// that differ in their table or statement differ.
struct TSchemaObject {
    QString Name;
    QString Definition;

    bool operator==(const TSchemaObject&) const = default;
    bool operator<(const TSchemaObject& other) const {
        return std::tie(Name, Definition) < std::tie(other.Name, other.Definition);
    }
};

std::vector<TSchemaObject> SchemaObjects(const QString& connection) {
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master")))
        throw ECollectionError(query.lastError().text());
    std::vector<TSchemaObject> objects;
    while (query.next()) {
        objects.push_back(
            {query.value(0).toString() + u' ' + query.value(1).toString(),
             query.value(2).toString() + u'\n' + (query.isNull(3) ? QString() : query.value(3).toString())});
    }
    std::sort(objects.begin(), objects.end());
    return objects;
}

// The schema as a new database made by the statements holds it.
std::vector<TSchemaObject> ExpectedObjects() {
    const QString connection = QStringLiteral("collection-schema");
    std::vector<TSchemaObject> objects;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(QStringLiteral(":memory:"));
        if (!database.open())
            throw ECollectionError(database.lastError().text());
        for (const QString& sql : IndexSchemaStatements()) {
            QSqlQuery query(database);
            if (!query.exec(sql))
                throw ECollectionError(query.lastError().text());
        }
        objects = SchemaObjects(connection);
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return objects;
}

} // namespace

const std::vector<QString>& IndexSchemaStatements() {
    static const std::vector<QString> statements{
        QStringLiteral("CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
        QStringLiteral(
            "CREATE TABLE packages(id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, size INTEGER NOT "
            "NULL, mtime INTEGER NOT NULL, hash TEXT NOT NULL, error TEXT NOT NULL)"),
        // The size and hash of a resource's uncompressed data are NULL when it is not known.
        QStringLiteral(
            "CREATE TABLE resources(package INTEGER NOT NULL, type INTEGER NOT NULL, grp INTEGER NOT "
            "NULL, instance INTEGER NOT NULL, data_size INTEGER, data_hash INTEGER)"),
        QStringLiteral("CREATE INDEX resources_key ON resources(type, grp, instance)"),
        QStringLiteral("CREATE INDEX resources_package ON resources(package)"),
        QStringLiteral(
            "CREATE TABLE items(package INTEGER NOT NULL, type INTEGER NOT NULL, grp INTEGER NOT NULL, "
            "instance INTEGER NOT NULL, tag TEXT NOT NULL, name TEXT NOT NULL, description TEXT NOT "
            "NULL, part_type INTEGER NOT NULL, flags TEXT NOT NULL, price REAL NOT NULL, lot_type "
            "INTEGER NOT NULL, search TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX items_package ON items(package)"),
    };
    return statements;
}

QString SchemaDifference(const QString& connection) {
    static const std::vector<TSchemaObject> expected = ExpectedObjects();
    const std::vector<TSchemaObject> held = SchemaObjects(connection);
    for (const TSchemaObject& object : held) {
        if (!std::binary_search(expected.begin(), expected.end(), object))
            return object.Name;
    }
    for (const TSchemaObject& object : expected) {
        if (!std::binary_search(held.begin(), held.end(), object))
            return QStringLiteral("no ") + object.Name;
    }
    return {};
}
