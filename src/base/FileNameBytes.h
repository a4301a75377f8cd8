#pragma once

#include "base/Exceptions.h"
#include <QByteArray>
#include <QList>

#include <QString>

#include <optional>

// A file name that is not valid UTF-8, which the program cannot open under its name.
TW_DECLARE_EXCEPTION(EUndecodableName, Exception)

// File names as the system stores them: bytes, which Qt reads as UTF-8. A name that is not
// valid UTF-8 comes back from QFile::decodeName with U+FFFD in place of its bad bytes, and
// that string names another file (the one spelt with U+FFFD). Such a name is never acted on
// through its string: it is shown escaped and refused.

// Whether the bytes read as a string give the same bytes back.
bool RoundTrips(const QByteArray& name);

// The name as a text to show: its UTF-8 as characters, each byte that is not valid UTF-8
// as "\xHH" and a backslash as two.
QString EscapedName(const QByteArray& name);

// The path of the bytes, or none when they do not round-trip.
std::optional<QString> DecodedName(const QByteArray& name);

// The paths (as bytes) of the entries of the folder, and with subFolders of its sub-folders
// (not through links), whose names do not round-trip: Qt lists them under another name or
// not at all.
QList<QByteArray> UndecodableNamesIn(const QString& folder, bool subFolders);

// The error that names such a path, escaped.
EUndecodableName UndecodableNameError(const QByteArray& path);
