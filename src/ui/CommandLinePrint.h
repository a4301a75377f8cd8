#pragma once

#include <QString>
#include <QStringList>

// "tarnwick --print PATH... [--to DIR]": the report of each path saved as its picture with
// the stored print options, without the window; the folder DIR (made when missing), when
// given, takes the place of the stored one. Prints each picture written on standard output
// and each failure on standard error; returns 1 when any failed, else 0. Raises the
// application's start-up errors.
int PrintReportsOf(const QStringList& paths, const QString& toFolder);
