#pragma once

#include <QString>

class TDBPF2Decoder;

// The file name format of every image a report writes: folder, type, group, instance
// halves, extension.
inline const QString ImageFileFormat = QStringLiteral("%s%.8X-%.8X-%.8X%.8X%s");

// Writes the data of entry index, decompressed, as the image file of its key in the report
// folder ("TGIName.png"), replacing a file of that name. The report folder is scratch
// space emptied before each page, so the file is written in place rather than beside
// it and renamed: a report writes thousands of them. Nothing is written for a deleted
// entry or one whose data is loaded. Raises the reader's and the file's errors.
void WriteReportImage(TDBPF2Decoder& package, int index, const QString& reportFolder);
