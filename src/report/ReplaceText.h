#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <vector>

// The character as the report's matching compares it: ASCII letters in lower case, any
// other character case-folded.
inline char16_t FoldCase(char16_t c) {
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    return char16_t(QChar::toCaseFolded(char32_t(c)));
}

// Replaces every occurrence of the placeholder in the text by the value. Letter case is
// ignored; the scan goes left to right, occurrences do not overlap and the inserted
// value is not scanned again. One pass over the text, whatever the number of matches.
// An empty text stays empty; an empty placeholder in a non-empty text raises EReportError.
void ReplaceText(QString& text, QStringView placeholder, QStringView value);

// A range of a text and the value that takes its place.
struct TTextSplice {
    qsizetype At;
    qsizetype Size;
    QStringView Value;
};

// Puts the values in place of their ranges, which are in order and do not overlap. The
// result is built in one pass, in the text's own buffer unless the text is shared or a
// value lies inside it.
void SpliceText(QString& text, const std::vector<TTextSplice>& splices);
