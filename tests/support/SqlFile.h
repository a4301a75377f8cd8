#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// Runs the statements on the SQLite file as another program would, one after the other;
// the first one that fails gives its error, else the text is empty.
inline QString RunSql(const QString& file, const QStringList& statements) {
    const QString connection = QStringLiteral("test-sql");
    QString error;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(file);
        if (!database.open())
            error = database.lastError().text();
        for (const QString& sql : statements) {
            QSqlQuery query(database);
            if (error.isEmpty() && !query.exec(sql))
                error = sql + QStringLiteral(": ") + query.lastError().text();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return error;
}
