#include "status/OperationLog.h"

#include "base/Exceptions.h"
#include "base/Format.h"
#include "status/ErrorCause.h"
#include "status/LogView.h"

#include <algorithm>
#include <initializer_list>

namespace {

const QString ImagePrefix = QStringLiteral("<img src=\"idx:");
const QString Unfinished = QStringLiteral("<b>...</b>");

QString StartLine(int imageIndex, const QString& operation, const QString& subject) {
    return Format(
        QStringLiteral("<img src=\"idx:%.2d\"> <font class=\"word\"><b>%s</b></font> \"%s\"<b>...</b>"),
        {imageIndex, operation, subject.toHtmlEscaped()});
}

QString NoticeLine(int imageIndex, const QString& source, const QString& text) {
    return Format(QStringLiteral("<img src=\"idx:%.2d\"> <font class=\"word\">%s</font> %s"),
                  {imageIndex, source.toHtmlEscaped(), text});
}

struct TCounterField {
    const QString& Label;
    qint32 Value;
};

// The statistics line of the fields the operation counts; empty when it counts none.
QString StatisticsLine(int imageIndex, std::initializer_list<TCounterField> fields) {
    QString line;
    for (const TCounterField& field : fields) {
        if (field.Value < 0)
            continue;
        const QString value = QString::number(field.Value);
        line += line.isEmpty()
                    ? Format(QStringLiteral("<img src=\"idx:%.2d\"> <font class=\"word\">%s: </font>%s"),
                             {imageIndex, field.Label, value})
                    : Format(QStringLiteral("<font class=\"word\">, %s: </font>%s"), {field.Label, value});
    }
    return line;
}

// A line written here has its two index digits at positions 15 and 16; other lines
// (the empty current line) carry no picture and stay as they are.
QString Remark(const QString& line, int imageIndex) {
    if (!line.startsWith(ImagePrefix))
        return line;
    return line.left(ImagePrefix.size()) + Format(QStringLiteral("%.2d"), {imageIndex}) +
           line.mid(ImagePrefix.size() + 2);
}

// Marks the start line finished and drops the current line; false when the log holds no
// unfinished start line.
bool FinishStartLine(QStringList& lines) {
    if (lines.size() < 3 || !lines[1].endsWith(Unfinished))
        return false;
    lines[1] = Remark(lines[1], LogImageFinished);
    lines[1].chop(Unfinished.size());
    lines.removeLast();
    return true;
}

} // namespace

int TOperationLog::PanelHeight(qsizetype lineCount) {
    return int(std::clamp<qsizetype>(lineCount, 4, 16)) * 16 + 32;
}

void TOperationLog::LogStart(const QString& operation, const QString& subject, int imageIndex) {
    Busy = true;
    FView.SetOptionsEnabled(false);
    if (FInCommand) {
        // An earlier pass of the same command stays in view.
        if (FCommandLogged && FinishStartLine(FLines))
            FKept << FLines;
        FCommandLogged = true;
    } else if (FKeepForView) {
        FKeepForView = false;
    } else {
        FKept.clear();
        FKeptStatus.clear();
    }
    FLines = {QString(), StartLine(imageIndex, operation, subject), QString()};
    FCancelLogged = false;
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

void TOperationLog::LogNote(const QString& source, const QString& text, int imageIndex) {
    const QString line = NoticeLine(imageIndex, source, text);
    if (FLines.isEmpty())
        FLines << line;
    else
        FLines.insert(FLines.size() - 1, line);
    ShowChange();
}

void TOperationLog::LogCancelled() {
    if (FCancelLogged)
        return;
    FCancelLogged = true;
    LogNote({}, Texts.rsCancelled.toHtmlEscaped(), LogImageError);
}

void TOperationLog::AppendNotice(const QString& source, const QString& text, int mark) {
    if (FLines.isEmpty()) {
        FLines << NoticeLine(LogImageError, source, text);
    } else {
        const QString current = FLines.last();
        FLines.last() = Remark(current, mark);
        FLines << NoticeLine(LogImageError, source, text) << current;
    }
    ShowChange();
    ++ErrorsCount;
}

void TOperationLog::LogFinish() {
    if (!FinishStartLine(FLines))
        return;
    for (const QString& line :
         {StatisticsLine(LogImageStatistics, {{Texts.rsFiles, FilesCount}, {Texts.rsErrors, ErrorsCount}}),
          StatisticsLine(
              LogImageError,
              {{Texts.rsCAS, CASCount}, {Texts.rsObjects, ObjectsCount}, {Texts.rsCovers, CoversCount}})}) {
        if (!line.isEmpty())
            FLines << line;
    }
    LogShow();
    SetStatusText(FKeptStatus);
}

void TOperationLog::ShowChange() {
    // Every change of a list this long or shorter is shown.
    constexpr qsizetype LinesPerChange = 64;
    if (++FChangesUnshown * LinesPerChange >= FKept.size() + FLines.size())
        LogShow();
}

void TOperationLog::LogShow() {
    FChangesUnshown = 0;
    const QStringList lines = FKept + FLines;
    FView.ShowLogLines(lines.join(QStringLiteral("<br>")), PanelHeight(lines.size()));
}

QString TOperationLog::CountersText() const {
    const TCounterField fields[] = {{Texts.rsFiles, FilesCount},
                                    {Texts.rsErrors, ErrorsCount},
                                    {Texts.rsCAS, CASCount},
                                    {Texts.rsObjects, ObjectsCount},
                                    {Texts.rsCovers, CoversCount}};
    QStringList shown;
    for (const TCounterField& field : fields) {
        if (field.Value >= 0)
            shown << field.Label + QStringLiteral(": ") + QString::number(field.Value);
    }
    return shown.join(QStringLiteral(", "));
}

void TOperationLog::ShowCounters() {
    const QString text = FKeptStatus.isEmpty() ? CountersText() : FKeptStatus;
    if (text.compare(FStatusText, Qt::CaseInsensitive) != 0)
        SetStatusText(text);
}

void TOperationLog::SetStatusText(const QString& text) {
    FStatusText = text;
    FView.SetStatusText(FStatusText);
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

void TOperationLog::StartCommand() {
    StartCommandCounters();
    FInCommand = true;
    FCommandLogged = false;
    FKeepForView = false;
    FKept.clear();
    FKeptStatus.clear();
}

void TOperationLog::KeepCommandLog() {
    if (!FInCommand)
        return;
    FInCommand = false;
    if (!FCommandLogged)
        return;
    FKept << FLines;
    FKeptStatus = CountersText();
    FKeepForView = true;
    SetStatusText(FKeptStatus);
}

void TOperationLog::LogCommandFailure(const QString& operation, const QString& subject, const QString& source,
                                      const Exception& error) {
    if (!FInCommand)
        StartCommand();
    if (!FCommandLogged)
        LogStart(operation, subject, LogImageCommand);
    LogError(source, error);
    LogFinish();
    // The start line says the command failed.
    if (FLines.size() > 1)
        FLines[1] = Remark(FLines[1], LogImageFailed);
    LogShow();
    KeepCommandLog();
    Busy = false;
}
