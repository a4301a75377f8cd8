#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text as the program's data files hold it: a UTF-8 or UTF-16 byte-order mark is
// honoured, anything else is read as UTF-8.
QString DecodeText(const QByteArray& bytes);
// Raises EFOpenError when the file cannot be read.
QString ReadTextFile(const QString& fileName);
// The text of the file's first limit bytes; when the file holds more, the text ends at the
// last line break within them and cut is set. Raises EFOpenError as ReadTextFile does.
QString ReadTextFileStart(const QString& fileName, qint64 limit, bool& cut);
// The lines of a text, split at CR LF, LF or CR.
QStringList SplitLines(const QString& text);
// Line ends turned into CR LF.
QString ToCRLF(const QString& text);
// UTF-8 without a mark, CR LF line ends, written beside the file and renamed into place.
void WriteTextFile(const QString& fileName, const QString& text);
