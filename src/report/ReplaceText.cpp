#include "report/ReplaceText.h"

#include "report/ReportErrors.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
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

namespace {

bool LiesInside(QStringView value, const QString& text) {
    return !value.isEmpty() && value.data() >= text.constData() &&
           value.data() < text.constData() + text.size();
}

// Builds the result in a new buffer: the text stays untouched until it is replaced.
void SpliceIntoNew(QString& text, const std::vector<TTextSplice>& splices, qsizetype size) {
    QString result(size, Qt::Uninitialized);
    const QStringView source(text);
    QChar* out = result.data();
    qsizetype done = 0;
    for (const TTextSplice& splice : splices) {
        out = std::copy(source.begin() + done, source.begin() + splice.At, out);
        out = std::copy(splice.Value.begin(), splice.Value.end(), out);
        done = splice.At + splice.Size;
    }
    std::copy(source.begin() + done, source.end(), out);
    text = std::move(result);
}

// An empty value may have no characters at all: nothing is moved then.
QChar* MoveForward(QChar* to, const QChar* from, qsizetype count) {
    if (count > 0)
        std::memmove(static_cast<void*>(to), from, size_t(count) * sizeof(QChar));
    return to + count;
}

QChar* MoveBackward(QChar* toEnd, const QChar* from, qsizetype count) {
    if (count > 0)
        std::memmove(static_cast<void*>(toEnd - count), from, size_t(count) * sizeof(QChar));
    return toEnd - count;
}

// No value reaches past the text still to be read: the kept pieces move towards the
// start, front to back.
void SpliceShrinking(QString& text, const std::vector<TTextSplice>& splices, qsizetype size) {
    QChar* data = text.data();
    QChar* out = data + splices.front().At;
    qsizetype done = splices.front().At;
    for (const TTextSplice& splice : splices) {
        out = MoveForward(out, data + done, splice.At - done);
        out = MoveForward(out, splice.Value.data(), splice.Value.size());
        done = splice.At + splice.Size;
    }
    MoveForward(out, data + done, text.size() - done);
    text.truncate(size);
}

// The mirror image: the text is lengthened and the kept pieces move towards the end,
// back to front.
void SpliceGrowing(QString& text, const std::vector<TTextSplice>& splices, qsizetype size) {
    qsizetype done = text.size();
    text.resize(size);
    QChar* data = text.data();
    QChar* out = data + size;
    for (auto splice = splices.rbegin(); splice != splices.rend(); ++splice) {
        const qsizetype end = splice->At + splice->Size;
        out = MoveBackward(out, data + end, done - end);
        out = MoveBackward(out, splice->Value.data(), splice->Value.size());
        done = splice->At;
    }
}

} // namespace

void SpliceText(QString& text, const std::vector<TTextSplice>& splices) {
    if (splices.empty())
        return;
    // In place, the values written must never overtake the text still to be read: front
    // to back while the length so far only shrinks, back to front while it only grows.
    qsizetype change = 0;
    qsizetype least = 0;
    qsizetype most = 0;
    bool valueInside = false;
    for (const TTextSplice& splice : splices) {
        change += splice.Value.size() - splice.Size;
        least = std::min(least, change);
        most = std::max(most, change);
        valueInside = valueInside || LiesInside(splice.Value, text);
    }
    const qsizetype size = text.size() + change;
    if (!text.isDetached() || valueInside || (least < 0 && most > 0))
        SpliceIntoNew(text, splices, size);
    else if (most == 0)
        SpliceShrinking(text, splices, size);
    else
        SpliceGrowing(text, splices, size);
}

void ReplaceText(QString& text, QStringView placeholder, QStringView value) {
    if (text.isEmpty())
        return;
    if (placeholder.isEmpty())
        throw EReportError(QStringLiteral("An empty placeholder cannot be replaced"));
    const TFoldedPattern pattern(placeholder);
    const QStringView source(text);
    std::vector<TTextSplice> splices;
    for (qsizetype at = pattern.Find(source, 0); at >= 0; at = pattern.Find(source, at + pattern.Size()))
        splices.push_back({at, pattern.Size(), value});
    SpliceText(text, splices);
}
