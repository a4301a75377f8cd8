#include "base/Exceptions.h"
#include "settings/LocaleTexts.h"
#include "status/LogTexts.h"
#include "status/LogView.h"
#include "status/OperationLog.h"

#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <gtest/gtest.h>

namespace {

// Remembers what the log asked of the window.
class RecordingView : public TLogView {
public:
    void ShowLogLines(const QString& html, int height) override {
        Html = html;
        Height = height;
        ++Shows;
    }
    void SetStatusText(const QString& text) override {
        StatusText = text;
        ++StatusChanges;
    }
    void SetOptionsEnabled(bool enabled) override { OptionsEnabled = enabled; }

    QString Html;
    int Height = 0;
    int Shows = 0;
    QString StatusText;
    int StatusChanges = 0;
    bool OptionsEnabled = true;
};

TW_DECLARE_EXCEPTION(ETestDecodingError, Exception)

class Log : public ::testing::Test {
protected:
    Log() {
        OperationLog.Texts.rsRaise = QStringLiteral("raised");
        OperationLog.Texts.rsFiles = QStringLiteral("Files");
        OperationLog.Texts.rsErrors = QStringLiteral("Errors");
        OperationLog.Texts.rsCAS = QStringLiteral("CAS");
        OperationLog.Texts.rsObjects = QStringLiteral("Objects");
        OperationLog.Texts.rsCovers = QStringLiteral("Covers");
    }

    QString Start(const QString& subject, int index = LogImageView) const {
        return QStringLiteral(
                   "<img src=\"idx:%1\"> <font class=\"word\"><b>Viewing</b></font> \"%2\"<b>...</b>")
            .arg(index, 2, 10, QLatin1Char('0'))
            .arg(subject);
    }
    static QString Progress(const QString& item, const QString& index = QStringLiteral("04")) {
        return QStringLiteral(
                   "<img src=\"idx:%1\"> <font class=\"word\"><b>decoding</b></font> \"%2\"<b>...</b>")
            .arg(index, item);
    }
    static QString Notice(const QString& source, const QString& text) {
        return QStringLiteral("<img src=\"idx:02\"> <font class=\"word\">%1</font> %2").arg(source, text);
    }

    RecordingView Window;
    TOperationLog OperationLog{Window};
};

TEST_F(Log, StartingSetsBusyDisablesTheOptionsAndShowsThreeLinesIn96Pixels) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/home/u/a.package"), LogImageView);
    EXPECT_TRUE(OperationLog.Busy);
    EXPECT_FALSE(Window.OptionsEnabled);
    EXPECT_EQ(OperationLog.Lines(),
              QStringList({QString(), Start(QStringLiteral("/home/u/a.package")), QString()}));
    EXPECT_EQ(Window.Html,
              QStringLiteral("<br>") + Start(QStringLiteral("/home/u/a.package")) + QStringLiteral("<br>"));
    EXPECT_EQ(Window.Height, 96);
}

TEST_F(Log, ProgressReplacesTheCurrentLineWithTheWordInLowerCase) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.LogProgress(QStringLiteral("DECODING"), QStringLiteral("/m/a.package"));
    OperationLog.LogProgress(QStringLiteral("Decoding"), QStringLiteral("/m/b.package"));
    EXPECT_EQ(OperationLog.Lines(), QStringList({QString(), Start(QStringLiteral("/m")),
                                                 Progress(QStringLiteral("/m/b.package"))}));
}

TEST_F(Log, AnErrorMarksTheCurrentLineAndRepeatsItBelowTheErrorLine) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.LogProgress(QStringLiteral("decoding"), QStringLiteral("X"));
    OperationLog.LogError(QStringLiteral("uView::ViewAsPackage::CASP"),
                          ETestDecodingError(QStringLiteral("bad")));
    EXPECT_EQ(OperationLog.ErrorsCount, 1);
    EXPECT_EQ(OperationLog.Lines(), QStringList({QString(), Start(QStringLiteral("/m")),
                                                 Progress(QStringLiteral("X"), QStringLiteral("06")),
                                                 Notice(QStringLiteral("uView::ViewAsPackage::CASP"),
                                                        QStringLiteral("raised ETestDecodingError: bad")),
                                                 Progress(QStringLiteral("X"))}));
    OperationLog.LogProgress(QStringLiteral("decoding"), QStringLiteral("Y"));
    EXPECT_EQ(OperationLog.Lines().mid(2),
              QStringList({Progress(QStringLiteral("X"), QStringLiteral("06")),
                           Notice(QStringLiteral("uView::ViewAsPackage::CASP"),
                                  QStringLiteral("raised ETestDecodingError: bad")),
                           Progress(QStringLiteral("Y"))}));
}

TEST_F(Log, AnErrorLineTellsTheCauseAFileFailureInTheLocalesWords) {
    OperationLog.Texts.rsEFileWrite = QStringLiteral("cannot write \"%s\": %s");
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.LogError(QStringLiteral("/m/x"),
                          EWriteError(TFileFault{TFileStep::Write, QStringLiteral("/m/a&b.package"),
                                                 QStringLiteral("No space left")}));
    OperationLog.LogError(QStringLiteral("/m/y"), ETestDecodingError(QStringLiteral("<bad> header")));
    OperationLog.LogError(QStringLiteral("/m/z"), ETestDecodingError(QString()));
    // A locale without the key words the failure as the error's own message does.
    OperationLog.Texts.rsEFileOpen = QStringLiteral("rsEFileOpen");
    OperationLog.LogError(QStringLiteral("/m/w"),
                          EFOpenError(TFileFault{TFileStep::Open, QStringLiteral("/m/w"),
                                                 QStringLiteral("Permission denied")}));
    EXPECT_EQ(OperationLog.Lines()[3],
              Notice(QStringLiteral("/m/x"),
                     QStringLiteral(
                         "raised EWriteError: cannot write &quot;/m/a&amp;b.package&quot;: No space left")));
    EXPECT_EQ(
        OperationLog.Lines()[5],
        Notice(QStringLiteral("/m/y"), QStringLiteral("raised ETestDecodingError: &lt;bad&gt; header")));
    EXPECT_EQ(OperationLog.Lines()[7],
              Notice(QStringLiteral("/m/z"), QStringLiteral("raised ETestDecodingError")));
    EXPECT_EQ(OperationLog.Lines()[9],
              Notice(QStringLiteral("/m/w"),
                     QStringLiteral("raised EFOpenError: Cannot open file &quot;/m/w&quot;. "
                                    "Permission denied")));
}

TEST_F(Log, ANoticeMarksTheCurrentLineWithItsMarkAndCountsAsAnError) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.LogProgress(QStringLiteral("decoding"), QStringLiteral("a.package"));
    OperationLog.LogWarning(QStringLiteral("uEditor::CheckCASP"), QStringLiteral("Not one CAS part"),
                            LogImageNoticeMark);
    EXPECT_EQ(OperationLog.Lines().mid(2),
              QStringList({Progress(QStringLiteral("a.package"), QStringLiteral("01")),
                           Notice(QStringLiteral("uEditor::CheckCASP"), QStringLiteral("Not one CAS part")),
                           Progress(QStringLiteral("a.package"))}));
    EXPECT_EQ(OperationLog.ErrorsCount, 1);
}

TEST_F(Log, AnErrorBeforeAnyProgressLeavesTheEmptyCurrentLineEmpty) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.LogError(QStringLiteral("/m/x"), ETestDecodingError(QStringLiteral("bad")));
    EXPECT_EQ(OperationLog.Lines(),
              QStringList({QString(), Start(QStringLiteral("/m")), QString(),
                           Notice(QStringLiteral("/m/x"), QStringLiteral("raised ETestDecodingError: bad")),
                           QString()}));
}

TEST_F(Log, FinishingAViewWritesTheStatisticsAndEmptiesTheStatusBar) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.StartViewCounters();
    OperationLog.ShowCounters();
    OperationLog.LogProgress(QStringLiteral("decoding"), QStringLiteral("/m/a.package"));
    OperationLog.LogFinish();
    EXPECT_EQ(
        OperationLog.Lines(),
        QStringList({QString(),
                     QStringLiteral("<img src=\"idx:05\"> <font class=\"word\"><b>Viewing</b></font> \"/m\""),
                     QStringLiteral("<img src=\"idx:10\"> <font class=\"word\">Files: </font>1"
                                    "<font class=\"word\">, Errors: </font>0"),
                     QStringLiteral("<img src=\"idx:02\"> <font class=\"word\">CAS: </font>0"
                                    "<font class=\"word\">, Objects: </font>0"
                                    "<font class=\"word\">, Covers: </font>0")}));
    EXPECT_EQ(Window.StatusText, QString());
}

static QString Counter(const QString& label, int value) {
    return label + QStringLiteral(": ") + QString::number(value);
}

// The status bar and the statistics lines name each counter with the same word.
TEST_F(Log, TheStatusBarUsesTheWordsOfTheStatistics) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.StartViewCounters();
    OperationLog.CASCount = 2;
    OperationLog.ShowCounters();
    EXPECT_EQ(Window.StatusText,
              QStringList({Counter(QStringLiteral("Files"), 1), Counter(QStringLiteral("Errors"), 0),
                           Counter(QStringLiteral("CAS"), 2), Counter(QStringLiteral("Objects"), 0),
                           Counter(QStringLiteral("Covers"), 0)})
                  .join(QStringLiteral(", ")));
}

// A command counts no parts: neither the status bar nor the statistics show them.
TEST_F(Log, ACommandLeavesOutTheCountersItDoesNotCount) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageCommand);
    OperationLog.StartCommandCounters();
    OperationLog.FilesCount = 3;
    OperationLog.ShowCounters();
    EXPECT_EQ(Window.StatusText, Counter(QStringLiteral("Files"), 3) + QStringLiteral(", ") +
                                     Counter(QStringLiteral("Errors"), 0));
    OperationLog.LogFinish();
    EXPECT_EQ(OperationLog.Lines().last(),
              QStringLiteral("<img src=\"idx:10\"> <font class=\"word\">Files: </font>3"
                             "<font class=\"word\">, Errors: </font>0"));
    EXPECT_FALSE(OperationLog.Lines().join(QString()).contains(QStringLiteral("???")));
}

TEST_F(Log, ANoteGoesAboveTheCurrentLineAndCountsNothing) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageCommand);
    OperationLog.LogProgress(QStringLiteral("decoding"), QStringLiteral("/m/a.package"));
    OperationLog.LogNote(QStringLiteral("/m/a.package"), QStringLiteral("written"), LogImageFinished);
    EXPECT_EQ(
        OperationLog.Lines().mid(2),
        QStringList({QStringLiteral("<img src=\"idx:05\"> <font class=\"word\">/m/a.package</font> written"),
                     Progress(QStringLiteral("/m/a.package"))}));
    EXPECT_EQ(OperationLog.ErrorsCount, 0);
}

// The lines of a command (of each of its passes) stay above the lines of the view that
// follows, with the command's counters in the status bar; the next start clears them.
TEST_F(Log, ACommandsLinesStayAboveTheViewThatFollows) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.LogFinish();
    OperationLog.Busy = false;

    OperationLog.StartCommand();
    OperationLog.LogStart(QStringLiteral("Installing"), QStringLiteral("/m"), LogImageCommand);
    OperationLog.LogProgress(QStringLiteral("Installing"), QStringLiteral("/m/a.package"));
    OperationLog.LogNote(QStringLiteral("/m/a.package"), QStringLiteral("written"), LogImageFinished);
    ++OperationLog.FilesCount;
    OperationLog.LogStart(QStringLiteral("Installing"), QStringLiteral("/temp/0001"), LogImageCommand);
    OperationLog.LogError(QStringLiteral("/temp/0001/b.package"), ETestDecodingError(QStringLiteral("bad")));
    ++OperationLog.FilesCount;
    OperationLog.LogFinish();
    OperationLog.KeepCommandLog();
    const QStringList command = OperationLog.KeptLines();
    ASSERT_EQ(command.size(), 8);
    EXPECT_TRUE(command[1].startsWith(QStringLiteral("<img src=\"idx:05\">")));
    EXPECT_TRUE(command[1].endsWith(QStringLiteral("\"/m\"")));
    EXPECT_TRUE(command[2].endsWith(QStringLiteral("written")));
    EXPECT_TRUE(command[4].endsWith(QStringLiteral("\"/temp/0001\"")));
    EXPECT_TRUE(command[6].endsWith(QStringLiteral("raised ETestDecodingError: bad")));
    EXPECT_EQ(command[7], QStringLiteral("<img src=\"idx:10\"> <font class=\"word\">Files: </font>2"
                                         "<font class=\"word\">, Errors: </font>1"));
    const QString status =
        Counter(QStringLiteral("Files"), 2) + QStringLiteral(", ") + Counter(QStringLiteral("Errors"), 1);
    EXPECT_EQ(Window.StatusText, status);

    // The view that follows.
    OperationLog.Busy = false;
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.StartViewCounters();
    OperationLog.ShowCounters();
    OperationLog.LogFinish();
    EXPECT_EQ(OperationLog.KeptLines(), command);
    EXPECT_TRUE(Window.Html.startsWith(command.join(QStringLiteral("<br>")) + QStringLiteral("<br>")));
    EXPECT_TRUE(Window.Html.endsWith(OperationLog.Lines().join(QStringLiteral("<br>"))));
    EXPECT_EQ(Window.Height, TOperationLog::PanelHeight(command.size() + OperationLog.Lines().size()));
    EXPECT_EQ(Window.StatusText, status);

    // The next selection.
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/n"), LogImageView);
    EXPECT_TRUE(OperationLog.KeptLines().isEmpty());
    EXPECT_FALSE(Window.Html.contains(QStringLiteral("written")));
    OperationLog.StartViewCounters();
    OperationLog.ShowCounters();
    EXPECT_TRUE(Window.StatusText.startsWith(Counter(QStringLiteral("Files"), 1)));
}

// A command that ran no operation (an "Open" link) keeps nothing of the view before it.
TEST_F(Log, ACommandThatStartedNoLogKeepsNothing) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.LogFinish();
    OperationLog.StartCommand();
    OperationLog.LogFinish();
    OperationLog.KeepCommandLog();
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    EXPECT_TRUE(OperationLog.KeptLines().isEmpty());
    EXPECT_EQ(OperationLog.Lines().size(), 3);
}

// A command that fails before its operation starts a log is a block of its own, started as a
// command's, never a line under the view before it; one that fails in its operation writes
// the error under its own start line. Either way the error is counted in the status bar.
TEST_F(Log, ACommandsFailureIsItsOwnBlockWithTheErrorCounted) {
    const ETestDecodingError error(QStringLiteral("bad"));
    const auto failed = [&](bool started) {
        OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
        OperationLog.StartViewCounters();
        OperationLog.LogFinish();
        OperationLog.Busy = false;
        if (started) {
            OperationLog.StartCommand();
            OperationLog.LogStart(QStringLiteral("Installing"), QStringLiteral("/m"), LogImageCommand);
        }
        OperationLog.LogCommandFailure(QStringLiteral("Installing"), QStringLiteral("/m"),
                                       QStringLiteral("link"), error);
        return OperationLog.KeptLines();
    };
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "in its operation" : "before its operation");
        const QStringList lines = failed(started);
        ASSERT_EQ(lines.size(), 5) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines[0].isEmpty());
        EXPECT_TRUE(
            lines[1].startsWith(QStringLiteral("<img src=\"idx:06\"> <font class=\"word\"><b>Installing")));
        // The empty current line, then the error.
        EXPECT_TRUE(lines[2].isEmpty());
        EXPECT_TRUE(lines[3].endsWith(QStringLiteral("link</font> raised ETestDecodingError: bad")));
        EXPECT_EQ(lines[4], QStringLiteral("<img src=\"idx:10\"> <font class=\"word\">Files: </font>0"
                                           "<font class=\"word\">, Errors: </font>1"));
        EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Viewing")));
        EXPECT_EQ(Window.StatusText, Counter(QStringLiteral("Files"), 0) + QStringLiteral(", ") +
                                         Counter(QStringLiteral("Errors"), 1));
        EXPECT_FALSE(OperationLog.Busy);
    }
}

TEST_F(Log, ASecondFinishChangesNothing) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    OperationLog.LogFinish();
    const QStringList finished = OperationLog.Lines();
    OperationLog.LogFinish();
    EXPECT_EQ(OperationLog.Lines(), finished);
}

TEST_F(Log, ShowingCountersSkipsATextThatIsTheSameWithoutRegardToCase) {
    OperationLog.ShowCounters();
    EXPECT_EQ(Window.StatusChanges, 1);
    OperationLog.ShowCounters();
    OperationLog.Texts.rsFiles = QStringLiteral("FILES");
    OperationLog.ShowCounters();
    EXPECT_EQ(Window.StatusChanges, 1);
    OperationLog.CASCount = 2;
    OperationLog.ShowCounters();
    EXPECT_EQ(Window.StatusChanges, 2);
}

struct HeightCase {
    int Lines;
    int Height;
};

TEST(LogPanel, HeightAllowsForFourToSixteenLines) {
    const std::vector<HeightCase> cases = {{0, 96},   {3, 96},   {4, 96},  {5, 112},
                                           {16, 288}, {17, 288}, {40, 288}};
    for (const HeightCase& c : cases)
        EXPECT_EQ(TOperationLog::PanelHeight(c.Lines), c.Height) << c.Lines;
}

TEST_F(Log, ManyErrorsGrowThePanelTo288Pixels) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m"), LogImageView);
    for (int i = 0; i < 7; ++i)
        OperationLog.LogError(QStringLiteral("source"), ETestDecodingError(QStringLiteral("bad")));
    EXPECT_EQ(OperationLog.Lines().size(), 17);
    EXPECT_EQ(Window.Height, 288);
    EXPECT_EQ(OperationLog.ErrorsCount, 7);
}

class CountingView : public RecordingView {
public:
    void ShowLogLines(const QString& html, int height) override {
        RecordingView::ShowLogLines(html, height);
        CharactersShown += html.size();
    }
    qint64 CharactersShown = 0;
};

TEST(LogDisplay, ALongLogIsShownInTimeLinearInItsLengthAndWholeAtTheEnd) {
    CountingView window;
    TOperationLog log(window);
    log.LogStart(QStringLiteral("Viewing"), QStringLiteral("/cc"), LogImageView);
    const int failures = 4000;
    for (int i = 0; i < failures; ++i) {
        log.LogProgress(QStringLiteral("Decoding"), QStringLiteral("/cc/%1.package").arg(i));
        log.LogError(QStringLiteral("/cc/%1.package").arg(i), ETestDecodingError(QStringLiteral("bad")));
        // The first lines are shown as they change.
        if (i < 16) {
            EXPECT_EQ(window.Html, log.Lines().join(QStringLiteral("<br>")));
        }
    }
    log.LogFinish();
    const QString whole = log.Lines().join(QStringLiteral("<br>"));
    EXPECT_EQ(window.Html, whole);
    // Showing the whole list at every change would hand over the whole text about as many
    // times as there are failures.
    EXPECT_LT(window.CharactersShown, 200 * qint64(whole.size()));
}

TEST_F(Log, FileNamesAreShownAsTextNotMarkup) {
    OperationLog.LogStart(QStringLiteral("Viewing"), QStringLiteral("/m/<b>Tom & Jerry</b>"), LogImageView);
    EXPECT_EQ(OperationLog.Lines()[1], Start(QStringLiteral("/m/&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;")));
}

TEST(LogTexts, AreTakenFromTheLocaleOrStayTheirKeys) {
    TempWorkFolder home;
    ASSERT_TRUE(home.Write(QStringLiteral("UI/0x00.ini"),
                           "[Locale]\r\nrsViewing=Viewing\r\nrsWrittenTo=written to %s\r\n"));
    TLocaleTexts locale;
    locale.LoadLocale(0);
    const TLogTexts texts = LoadLogTexts(locale);
    EXPECT_EQ(texts.rsViewing, QStringLiteral("Viewing"));
    EXPECT_EQ(texts.rsWrittenTo, QStringLiteral("written to %s"));
    EXPECT_EQ(texts.rsCAS, QStringLiteral("rsCAS"));
    EXPECT_EQ(texts.rsERecordsUncertainty, QStringLiteral("rsERecordsUncertainty"));
}

} // namespace
