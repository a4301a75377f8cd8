#include "app/FileManagerCommand.h"
#include "platform/FileManager.h"
#include "settings/LocaleTexts.h"
#include "status/LogView.h"
#include "status/OperationLog.h"

#include "QtPrinters.h"
#include "TestSessionBus.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The folder's URI: absolute and percent-encoded, as a file manager takes it.
QString UriOf(const QString& folder) {
    return QStringLiteral("file://") + QString::fromLatin1(QUrl::toPercentEncoding(folder, "/"));
}

class FileManager : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Temp.isValid());
        ASSERT_FALSE(Bus.Address().isEmpty()) << "dbus-daemon did not start";
        Connection = Bus.Connect(QStringLiteral("file-manager-test"));
        ASSERT_TRUE(Connection.isConnected());
    }
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("file-manager-test")); }

    QString MakeFile(const QString& relative) const {
        const QString path = Temp.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    // Records the folders it is asked to open and answers as told.
    TOpenFolder Opener(bool opens = true) {
        return [this, opens](const QUrl& folder) {
            Opened << folder;
            return opens;
        };
    }

    QTemporaryDir Temp;
    TestSessionBus Bus;
    QDBusConnection Connection{QString()};
    QList<QUrl> Opened;
};

TEST_F(FileManager, ShowItemsGetsTheItemsPercentEncodedUri) {
    ASSERT_TRUE(Bus.StartFileManager());
    const QString root = UriOf(Temp.path());
    const struct {
        QString Path;
        QString Uri;
    } cases[] = {
        {MakeFile(QStringLiteral("my hair été.package")),
         root + QStringLiteral("/my%20hair%20%C3%A9t%C3%A9.package")},
        {MakeFile(QStringLiteral("#1 100%/Кот.sims3pack")),
         root + QStringLiteral("/%231%20100%25/%D0%9A%D0%BE%D1%82.sims3pack")},
        // A folder is named as an item, without its trailing separator.
        {Temp.filePath(QStringLiteral("#1 100%/")), root + QStringLiteral("/%231%20100%25")},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(SelectInFileManager(item.Path, Connection, Opener()), TShownIn::FileManager);
        EXPECT_EQ(Bus.Calls(), QStringList{item.Uri + u'\t'}) << item.Path.toStdString();
    }
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(FileManager, WithoutAnAnswerTheItemsFolderIsOpened) {
    const QString file = MakeFile(QStringLiteral("Mods/a b.package"));
    const QString folder = QFileInfo(file).path();
    const QUrl mods = QUrl::fromLocalFile(folder);
    const QUrl parent = QUrl::fromLocalFile(Temp.path());
    // No file manager on the bus.
    EXPECT_EQ(SelectInFileManager(file, Connection, Opener()), TShownIn::Folder);
    EXPECT_EQ(SelectInFileManager(folder + u'/', Connection, Opener()), TShownIn::Folder);
    EXPECT_EQ(SelectInFileManager(QStringLiteral("/"), Connection, Opener()), TShownIn::Folder);
    EXPECT_EQ(Opened, (QList<QUrl>{mods, parent, QUrl::fromLocalFile(QStringLiteral("/"))}));
    // A file manager that answers with an error.
    ASSERT_TRUE(Bus.StartFileManager({QStringLiteral("--refuse")}));
    Opened.clear();
    EXPECT_EQ(SelectInFileManager(file, Connection, Opener()), TShownIn::Folder);
    EXPECT_EQ(Bus.Calls().size(), 1);
    // No bus at all.
    const QDBusConnection none = QDBusConnection::connectToBus(
        QStringLiteral("unix:path=") + Temp.filePath(QStringLiteral("no-bus")), QStringLiteral("no-bus"));
    EXPECT_FALSE(none.isConnected());
    EXPECT_EQ(SelectInFileManager(file, none, Opener(false)), TShownIn::Nothing);
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
    EXPECT_EQ(Opened, (QList<QUrl>{mods, mods}));
}

class RecordingView : public TLogView {
public:
    void ShowLogLines(const QString& html, int) override { Html = html; }
    void SetStatusText(const QString&) override {}
    void SetOptionsEnabled(bool) override {}
    QString Html;
};

TEST_F(FileManager, TheCommandLogsOnlyWhenNothingShowedTheItem) {
    const QString file = MakeFile(QStringLiteral("<b>.package"));
    TLocaleTexts locale;
    RecordingView view;
    TOperationLog log(view);
    SelectInFileManagerCommand(file, Connection, Opener(), locale, log);
    EXPECT_TRUE(view.Html.isEmpty());
    SelectInFileManagerCommand(file, Connection, Opener(false), locale, log);
    EXPECT_TRUE(view.Html.contains(QStringLiteral("rsShowOp")));
    EXPECT_TRUE(view.Html.contains(QStringLiteral("rsNotShown")));
    EXPECT_TRUE(view.Html.contains(file.toHtmlEscaped()));
    EXPECT_FALSE(log.Busy);
    EXPECT_EQ(log.ErrorsCount, 1);
    // Nothing while an operation runs or without a selection.
    Opened.clear();
    log.Busy = true;
    SelectInFileManagerCommand(file, Connection, Opener(), locale, log);
    log.Busy = false;
    SelectInFileManagerCommand(QString(), Connection, Opener(), locale, log);
    EXPECT_TRUE(Opened.isEmpty());
}

} // namespace
