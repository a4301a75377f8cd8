#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Runs tarnwick-cli as a user would; for the test program, which defines TARNWICK_CLI.
struct CliResult {
    int ExitCode = -1;
    QByteArray Out;
    QString Err;
};

// Starts tarnwick-cli without waiting for it, in the folder given (the test's own when empty).
inline void StartCli(QProcess& process, const QStringList& args,
                     const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                     const QString& workingFolder = {}) {
    process.setProcessEnvironment(env);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(TARNWICK_CLI), args);
}

// Waits for a started run; one still running after the time (in milliseconds) is killed
// and gives the exit code -1.
inline CliResult FinishCli(QProcess& process, int wait = 60000) {
    if (!process.waitForFinished(wait)) {
        process.kill();
        process.waitForFinished();
        return {-1, process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
    }
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())};
}

inline CliResult RunCli(const QStringList& args,
                        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
                        const QString& workingFolder = {}, int wait = 60000) {
    QProcess process;
    StartCli(process, args, env, workingFolder);
    return FinishCli(process, wait);
}
