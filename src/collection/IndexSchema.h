#pragma once

#include <QString>

#include <vector>

// The statements that make the index's tables and indexes, in order.
const std::vector<QString>& IndexSchemaStatements();

// How the schema of the database of the connection differs from the one the statements
// make, comparing every table, index, view and trigger it holds (sqlite_master) with a new
// database's: the first object it holds that the index has not ("trigger keep"), or the
// first the index has that it lacks; empty when they are the same. Raises ECollectionError
// when the schema cannot be read.
QString SchemaDifference(const QString& connection);
