#pragma once

#include <QByteArray>
#include <QDBusConnection>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A session bus of the test's own: a dbus-daemon in a temporary folder that starts no
// services, and stand-in file managers on it (the program TARNWICK_FILE_MANAGER_SERVICE).
class TestSessionBus {
public:
    TestSessionBus() {
        QFile config(FDir.filePath(QStringLiteral("session.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig><type>session</type><listen>unix:dir=" +
                     FDir.path().toUtf8() +
                     "</listen><auth>EXTERNAL</auth>"
                     "<policy context=\"default\"><allow send_destination=\"*\"/><allow own=\"*\"/><allow "
                     "receive_sender=\"*\"/>"
                     "</policy></busconfig>\n");
        config.close();
        FDaemon.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                       QStringLiteral("--print-address")});
        if (FDaemon.waitForStarted() && FDaemon.waitForReadyRead(10000))
            FAddress = QString::fromUtf8(FDaemon.readLine().trimmed());
    }
    ~TestSessionBus() {
        Stop(FService);
        Stop(FDaemon);
    }
    TestSessionBus(const TestSessionBus&) = delete;
    TestSessionBus& operator=(const TestSessionBus&) = delete;

    const QString& Address() const { return FAddress; }

    // A connection of the test to the bus, under a name of its own.
    QDBusConnection Connect(const QString& name) const {
        return QDBusConnection::connectToBus(FAddress, name);
    }

    // Starts the stand-in file manager; true once it owns its name.
    bool StartFileManager(const QStringList& args = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), FAddress);
        FService.setProcessEnvironment(env);
        FService.start(QStringLiteral(TARNWICK_FILE_MANAGER_SERVICE), args);
        return FService.waitForReadyRead(10000) && FService.readLine().trimmed() == "ready";
    }

    // The calls the stand-in answered, one line each ("URIs<tab>startup id").
    QStringList Calls() {
        FService.waitForReadyRead(200);
        QStringList lines;
        for (const QByteArray& line : FService.readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                lines << QString::fromUtf8(line);
        }
        return lines;
    }

private:
    static void Stop(QProcess& process) {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }

    QTemporaryDir FDir;
    QProcess FDaemon;
    QProcess FService;
    QString FAddress;
};
