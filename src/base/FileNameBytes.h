#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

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
