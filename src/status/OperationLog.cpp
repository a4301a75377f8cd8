#include "status/OperationLog.h"

#include "app/Shell.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "status/ErrorCause.h"

#include <algorithm>

namespace {

const QString ImagePrefix = QStringLiteral("<img src=\"idx:");
const QString Unfinished = QStringLiteral("<b>...</b>");

QString StartLine(int imageIndex, const QString& operation, const QString& subject) {
    return Format(
        QStringLiteral("<img src=\"idx:%.2d\"> <font color=\"#15428E\"><b>%s</b></font> \"%s\"<b>...</b>"),
        {imageIndex, operation, subject.toHtmlEscaped()});
}

QString NoticeLine(const QString& source, const QString& text) {
    return Format(QStringLiteral("<img src=\"idx:%.2d\"> <font color=\"#15428E\">%s</font> %s"),
                  {int(LogImageError), source.toHtmlEscaped(), text});
}

QString CounterValue(qint32 value) {
    return value < 0 ? QStringLiteral("???") : QString::number(value);
}

QString FirstField(int imageIndex, const QString& label, qint32 value) {
    return Format(QStringLiteral("<img src=\"idx:%.2d\"> <font color=\"#15428E\">%s: </font>%s"),
                  {imageIndex, label, CounterValue(value)});
}

QString NextField(const QString& label, qint32 value) {
    return Format(QStringLiteral("<font color=\"#15428E\">, %s: </font>%s"), {label, CounterValue(value)});
}

QString StatusCounter(qint32 value) {
    return QStringLiteral("<font color=\"#000000\">") + CounterValue(value) + QStringLiteral("</font>");
}

// A line written here has its two index digits at positions 15 and 16; other lines
// (the empty current line) carry no picture and stay as they are.
QString Remark(const QString& line, int imageIndex) {
    if (!line.startsWith(ImagePrefix))
        return line;
    return line.left(ImagePrefix.size()) + Format(QStringLiteral("%.2d"), {imageIndex}) +
           line.mid(ImagePrefix.size() + 2);
}

} // namespace

int TOperationLog::PanelHeight(qsizetype lineCount) {
    return int(std::clamp<qsizetype>(lineCount, 4, 16)) * 16 + 32;
}

void TOperationLog::LogStart(const QString& operation, const QString& subject, int imageIndex) {
    Busy = true;
    FShell.SetOptionsEnabled(false);
    FLines = {QString(), StartLine(imageIndex, operation, subject), QString()};
    LogShow();
}

void TOperationLog::LogProgress(const QString& operation, const QString& item) {
    if (!FLines.isEmpty())
        FLines.removeLast();
    FLines << StartLine(LogImageProgress, operation.toLower(), item);
    ShowChange();
}

void TOperationLog::LogError(const QString& source, const Exception& error) {
    AppendNotice(source, Texts.rsRaise + u' ' + error.ClassName() + ErrorCause(Texts, error), LogImageFailed);
}

void TOperationLog::LogWarning(const QString& source, const QString& message, int mark) {
    AppendNotice(source, message, mark);
}

void TOperationLog::AppendNotice(const QString& source, const QString& text, int mark) {
    if (FLines.isEmpty()) {
        FLines << NoticeLine(source, text);
    } else {
        const QString current = FLines.last();
        FLines.last() = Remark(current, mark);
        FLines << NoticeLine(source, text) << current;
    }
    ShowChange();
    ++ErrorsCount;
}

void TOperationLog::LogFinish() {
    if (FLines.size() < 3 || !FLines[1].endsWith(Unfinished))
        return;
    FLines[1] = Remark(FLines[1], LogImageFinished);
    FLines[1].chop(Unfinished.size());
    FLines.removeLast();
    FLines << FirstField(LogImageStatistics, Texts.rsFiles, FilesCount) +
                  NextField(Texts.rsErrors, ErrorsCount);
    FLines << FirstField(LogImageError, Texts.rsCAS, CASCount) + NextField(Texts.rsObjects, ObjectsCount) +
                  NextField(Texts.rsCovers, CoversCount);
    LogShow();
    FStatusText.clear();
    FShell.SetStatusText(FStatusText);
}

void TOperationLog::ShowChange() {
    // Every change of a list this long or shorter is shown.
    constexpr qsizetype LinesPerChange = 64;
    if (++FChangesUnshown * LinesPerChange >= FLines.size())
        LogShow();
}

void TOperationLog::LogShow() {
    FChangesUnshown = 0;
    FShell.ShowLogLines(FLines.join(QStringLiteral("<br>")), PanelHeight(FLines.size()));
}

void TOperationLog::ShowCounters() {
    const QString text = Format(Texts.rsStatView, {StatusCounter(FilesCount), StatusCounter(ErrorsCount),
                                                   StatusCounter(CASCount), StatusCounter(ObjectsCount),
                                                   StatusCounter(CoversCount)});
    if (text.compare(FStatusText, Qt::CaseInsensitive) == 0)
        return;
    FStatusText = text;
    FShell.SetStatusText(FStatusText);
}

void TOperationLog::StartViewCounters() {
    FilesCount = 1;
    ErrorsCount = 0;
    CASCount = 0;
    ObjectsCount = 0;
    CoversCount = 0;
}

void TOperationLog::StartCommandCounters() {
    FilesCount = 0;
    ErrorsCount = 0;
    CASCount = -1;
    ObjectsCount = -1;
    CoversCount = -1;
}
