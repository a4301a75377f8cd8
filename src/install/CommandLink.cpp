#include "install/CommandLink.h"

#include "base/FileNameBytes.h"
#include "base/LinkArgument.h"
#include "install/InstallErrors.h"

#include <QDir>
#include <QFileInfo>

std::optional<TCommandLink> ParseCommandLink(const QString& address) {
    if (!address.startsWith(CommandScheme))
        return std::nullopt;
    TCommandLink link{address.mid(7, 4), address.mid(12, 4), {}, {}, 0, {}};
    const QStringList parts = address.mid(17).split(LinkArgumentSeparator);
    link.ArgumentCount = parts.size();
    for (qsizetype i = 0; i < parts.size() && i < 2; ++i) {
        const std::optional<QString> argument = DecodeLinkArgument(parts[i]);
        if (!argument) {
            link.Fault = UndecodableNameError(QByteArray::fromPercentEncoding(parts[i].toUtf8())).Message();
            continue;
        }
        (i == 0 ? link.Argument : link.SecondArgument) = *argument;
    }
    return link;
}

void CheckLinkArguments(const TCommandLink& link, qsizetype arguments) {
    if (!link.Fault.isEmpty())
        throw ECommandLinkError(link.Fault);
    if (link.ArgumentCount != arguments)
        throw ECommandLinkError(QStringLiteral("The link holds %1 arguments where its command takes %2")
                                    .arg(link.ArgumentCount)
                                    .arg(arguments));
    for (const QString& argument : {link.Argument, link.SecondArgument}) {
        for (QChar c : argument) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                throw ECommandLinkError(
                    QStringLiteral("The link's path holds the control character %1")
                        .arg(QStringLiteral("0x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))));
        }
    }
}

void CheckLinkTarget(const QString& path, TLinkTarget target) {
    if (target == TLinkTarget::Text)
        return;
    if (!QDir::isAbsolutePath(path))
        throw ECommandLinkError(QStringLiteral("The link's path \"%1\" is not absolute").arg(path));
    const QFileInfo info(path);
    const bool fits = target == TLinkTarget::File     ? info.isFile()
                      : target == TLinkTarget::Folder ? info.isDir()
                                                      : info.exists();
    if (!fits)
        throw ECommandLinkError((target == TLinkTarget::Folder
                                     ? QStringLiteral("The link's folder \"%1\" does not exist")
                                     : QStringLiteral("The link's file \"%1\" does not exist"))
                                    .arg(path));
}
