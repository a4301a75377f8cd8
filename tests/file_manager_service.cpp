// A file manager of the tests' own on the session bus: owns org.freedesktop.FileManager1 and
// writes each ShowItems call to standard output as one line, the URIs separated by blanks,
// a tab and the startup id. With "--refuse" it answers every call with an error. Writes
// "ready" once it owns the name.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

#include <cstdio>

namespace {

const QString Name = QStringLiteral("org.freedesktop.FileManager1");

class FileManager : public QDBusVirtualObject {
public:
    explicit FileManager(bool refuse) : FRefuse(refuse) {}

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != Name || message.member() != QStringLiteral("ShowItems"))
            return false;
        const QList<QVariant> args = message.arguments();
        const QString line = args.value(0).toStringList().join(u' ') + u'\t' + args.value(1).toString();
        std::printf("%s\n", qUtf8Printable(line));
        std::fflush(stdout);
        connection.send(FRefuse
                            ? message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                       QStringLiteral("refused"))
                            : message.createReply());
        return true;
    }

    QString introspect(const QString&) const override { return {}; }

private:
    bool FRefuse;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    FileManager manager(app.arguments().contains(QStringLiteral("--refuse")));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager) ||
        !bus.registerService(Name)) {
        std::fprintf(stderr, "cannot own %s\n", qUtf8Printable(Name));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
