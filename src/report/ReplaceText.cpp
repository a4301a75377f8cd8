#include "report/ReplaceText.h"

#include "report/ReportErrors.h"

#include <QVarLengthArray>

#include <algorithm>
#include <vector>

namespace {

// Finds the folded pattern in the text from a position. When the first character is not
// a letter, only that character can match it, and the fast single-character search finds
// the candidates.
class TFoldedPattern {
public:
    explicit TFoldedPattern(QStringView pattern) {
        for (QChar c : pattern)
            FFolded.append(FoldCase(c.unicode()));
        FFirstIsPlain = pattern.front().unicode() < 0x80 && !pattern.front().isLetter();
    }

    qsizetype Find(QStringView text, qsizetype from) const {
        const qsizetype last = text.size() - FFolded.size();
        const char16_t first = FFolded.front();
        while (from <= last) {
            if (FFirstIsPlain) {
                from = text.indexOf(QChar(first), from);
                if (from < 0 || from > last)
                    return -1;
            } else if (FoldCase(text[from].unicode()) != first) {
                ++from;
                continue;
            }
            if (MatchesRest(text, from))
                return from;
            ++from;
        }
        return -1;
    }

    qsizetype Size() const { return FFolded.size(); }

private:
    bool MatchesRest(QStringView text, qsizetype at) const {
        for (qsizetype i = 1; i < FFolded.size(); ++i) {
            if (FoldCase(text[at + i].unicode()) != FFolded[i])
                return false;
        }
        return true;
    }

    QVarLengthArray<char16_t, 64> FFolded;
    bool FFirstIsPlain = false;
};

} // namespace

void ReplaceText(QString& text, QStringView placeholder, QStringView value) {
    if (text.isEmpty())
        return;
    if (placeholder.isEmpty())
        throw EReportError(QStringLiteral("An empty placeholder cannot be replaced"));
    const TFoldedPattern pattern(placeholder);
    const QStringView source(text);
    std::vector<qsizetype> found;
    for (qsizetype at = pattern.Find(source, 0); at >= 0; at = pattern.Find(source, at + pattern.Size()))
        found.push_back(at);
    if (found.empty())
        return;
    // The result is made in one piece: the page is copied once, whatever the matches.
    QString result(text.size() + qsizetype(found.size()) * (value.size() - pattern.Size()),
                   Qt::Uninitialized);
    QChar* out = result.data();
    qsizetype done = 0;
    for (qsizetype at : found) {
        out = std::copy(source.begin() + done, source.begin() + at, out);
        out = std::copy(value.begin(), value.end(), out);
        done = at + pattern.Size();
    }
    std::copy(source.begin() + done, source.end(), out);
    text = std::move(result);
}
