// A second start of the program while the window is open: the file manager opening a
// package with Tarnwick again.
#include "app/ContentTree.h"
#include "settings/WorkFolder.h"
#include "ui/WindowChannel.h"

#include "WindowRig.h"

#include "InstallFixtures.h"
#include "TreeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class TestWindowChannel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSecondStartShowsItsFileInTheOpenWindowAndEnds();
    void withoutAnOpenWindowNothingTakesTheRequest();
};

// Runs the program as the file manager does and waits for it to end while the window
// answers; its exit code, or -1 when it does not end.
int RunSecondStart(const QStringList& arguments) {
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(TARNWICK_WINDOW), arguments);
    if (!second.waitForStarted() ||
        !QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 30000)) {
        second.kill();
        second.waitForFinished();
        return -1;
    }
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
}

void TestWindowChannel::aSecondStartShowsItsFileInTheOpenWindowAndEnds() {
    TWindowRig rig;
    QVERIFY(rig.Start());
    QTemporaryDir files;
    QVERIFY(WriteTreeFile(files.path(), QStringLiteral("chair.package"), ChairPackage()));
    const QString chair = files.filePath(QStringLiteral("chair.package"));

    const int loads = rig.Loads();
    QCOMPARE(RunSecondStart({chair}), 0);
    QVERIFY(rig.WaitForLoads(loads + 1));
    QCOMPARE(rig.Window().Tree().SelectedPath(), chair);

    // Without a file it only brings the window forward.
    QCOMPARE(RunSecondStart({}), 0);
    QCOMPARE(rig.Window().Tree().SelectedPath(), chair);
}

// Leaves a socket file that nothing listens on, as a run that was killed does.
bool LeaveStaleSocket(const QString& name) {
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (socket >= 0)
        ::close(socket);
    return bound && QFileInfo::exists(name);
}

void TestWindowChannel::withoutAnOpenWindowNothingTakesTheRequest() {
    TempWorkFolder work;
    QVERIFY(!TWindowChannel::SendToOpenWindow(WorkFolder(), QString()));
    QVERIFY(LeaveStaleSocket(TWindowChannel::NameFor(WorkFolder())));
    QVERIFY(!TWindowChannel::SendToOpenWindow(WorkFolder(), QString()));
    const TWindowChannel channel(WorkFolder(), nullptr);
    QVERIFY(channel.IsListening());
}

} // namespace

QTEST_MAIN(TestWindowChannel)
#include "window_channel_test.moc"
