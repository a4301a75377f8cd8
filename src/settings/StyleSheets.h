#pragma once

#include <QStringList>

// The report style sheets of the working folder: "data/CSS/<name>.css", by name, without
// the extension.
QStringList StyleSheetNames();
// Whether "data/CSS/<name>.css" is a file of the working folder.
bool HasStyleSheet(const QString& name);
