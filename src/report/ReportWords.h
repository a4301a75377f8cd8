#pragma once

#include <QString>
#include <QStringList>

class TLocaleTexts;

// The words of report pages are the locale texts whose keys begin with "Report.".

// The word of the name as page text.
QString ReportWord(const TLocaleTexts& locale, const QString& name);
// The same with the values, as page text, in place of its first, second... "%s".
QString ReportWord(const TLocaleTexts& locale, const QString& name, const QStringList& values);

// Puts each "$T.Name" of a template into the user's language: the text of "Report.Name" as
// page text, its line breaks as "<br>". "$T.Name(A, B)" puts A and B, as written, in place
// of the text's first and second "%s". A name the locale lacks shows its key. The rest of
// the text is markup as it stands, or plain text to be escaped as page text.
enum class TWordsIn { Markup, Text };
void FillReportWords(QString& text, const TLocaleTexts& locale, TWordsIn rest = TWordsIn::Markup);

// What the page's script puts into words, as one JSON object that a script element can
// hold: "words" (every report word by its name), "partTypes" (the part type names by
// number) and "flags" (the names of the bits of each flag word of a CAS part, by bit).
QString ReportScriptWords(const TLocaleTexts& locale);
