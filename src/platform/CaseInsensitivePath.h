#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// base joined with the components, each one matched without regard to case against the
// entries that exist, as Windows programs in a Wine prefix see them. A component that
// does not exist is appended as given, and so is everything after it.
QString JoinCaseInsensitive(const QString& base, const QStringList& components);

// Entries of one folder whose names differ only in case, of which a Windows program sees one.
struct TCaseTwins {
    // The folder that holds them, without a final "/".
    QString Folder;
    // Their names, sorted.
    QStringList Names;
    // The one JoinCaseInsensitive takes: the name as the program asks for it when that
    // exists (Wine looks for the exact name first), otherwise the first of Names.
    QString Used;
    // Whether one of Names is spelt exactly as asked for, so that Used is certain.
    bool Exact = false;
};

// The twins met along the path from base through the components, as JoinCaseInsensitive
// follows it, nearest to base first.
std::vector<TCaseTwins> CaseTwinsAlong(const QString& base, const QStringList& components);
