#include "ui/WindowChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

// A request is one line: the path in UTF-8. The answer is one line too.
constexpr qint64 MaxRequest = 64 * 1024;
const QByteArray Answer = QByteArrayLiteral("shown\n");
constexpr int ConnectWait = 1000;
constexpr int AnswerWait = 5000;

} // namespace

TWindowChannel::TWindowChannel(const QString& workFolder, QObject* parent)
    : QObject(parent), FServer(new QLocalServer(this)) {
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = NameFor(workFolder);
    if (!FServer->listen(name) && FServer->serverError() == QAbstractSocket::AddressInUseError) {
        // The working folder's lock is held by this run, so no other window answers there.
        QLocalServer::removeServer(name);
        FServer->listen(name);
    }
    connect(FServer, &QLocalServer::newConnection, this, &TWindowChannel::Accept);
}

bool TWindowChannel::IsListening() const {
    return FServer->isListening();
}

QString TWindowChannel::NameFor(const QString& workFolder) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray key =
        QCryptographicHash::hash(QDir::cleanPath(workFolder).toUtf8(), QCryptographicHash::Sha256);
    return folder + QStringLiteral("/tarnwick-") + QString::fromLatin1(key.toHex().left(16));
}

bool TWindowChannel::SendToOpenWindow(const QString& workFolder, const QString& path) {
    QLocalSocket socket;
    socket.connectToServer(NameFor(workFolder));
    if (!socket.waitForConnected(ConnectWait))
        return false;
    socket.write(path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(ConnectWait))
        return false;
    QByteArray answer;
    while (!answer.endsWith('\n') && answer.size() <= Answer.size() && socket.waitForReadyRead(AnswerWait))
        answer += socket.readAll();
    return answer == Answer;
}

void TWindowChannel::Accept() {
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        ReadRequest(socket);
    }
}

void TWindowChannel::ReadRequest(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        // A request longer than any path is not one.
        if (socket->bytesAvailable() > MaxRequest)
            socket->abort();
        return;
    }
    const QByteArray line = socket->readLine(MaxRequest + 1);
    if (!line.endsWith('\n')) {
        socket->abort();
        return;
    }
    socket->write(Answer);
    socket->disconnectFromServer();
    Q_EMIT pathRequested(QString::fromUtf8(line.chopped(1)));
}
