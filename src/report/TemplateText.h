#pragma once

#include <QString>

class TSettingsStore;

// The short forms of an inline template: "|" is a line break followed by two blanks,
// "@1" two blanks, "@2" four, "@3" six and "@4" eight.
QString ExpandTemplate(QString value);

// The text of "data/<name>.txt" in the working folder, each line ending in CR LF. Raises
// EFOpenError when the file cannot be read.
QString LoadTemplateFile(const QString& workFolder, const QString& name);

// The template of key in section (the current kind when section is empty): a value
// beginning with "$load" names a template file, loaded as it stands; any other value is
// expanded. A missing key gives an empty template.
QString GetTemplate(const TSettingsStore& store, const QString& workFolder, const QString& currentKind,
                    const QString& key, const QString& section);
