#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// A second start of the program on the same working folder hands its path to the window
// already open, which shows it and comes to the front. The channel is a local socket in
// the user's runtime folder that only the user can open.
class TWindowChannel : public QObject {
    Q_OBJECT

public:
    // Listens for the window of the working folder; a socket left by a run that ended
    // without closing it is replaced.
    TWindowChannel(const QString& workFolder, QObject* parent);

    bool IsListening() const;

    // The socket's name for a working folder.
    static QString NameFor(const QString& workFolder);
    // Hands the path (empty: only come to the front) to the window open on the working
    // folder; false when none takes it within a few seconds.
    static bool SendToOpenWindow(const QString& workFolder, const QString& path);

Q_SIGNALS:
    // A later start asked for this path; empty when it named none.
    void pathRequested(const QString& path);

private:
    void Accept();
    void ReadRequest(QLocalSocket* socket);

    QLocalServer* FServer;
};
