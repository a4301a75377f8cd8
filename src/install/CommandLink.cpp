#include "install/CommandLink.h"

#include "install/InstallErrors.h"

#include <QDir>
#include <QUrl>

std::optional<TCommandLink> ParseCommandLink(const QString& address) {
    if (!address.startsWith(CommandScheme))
        return std::nullopt;
    QString argument = QDir::toNativeSeparators(QUrl::fromPercentEncoding(address.mid(17).toUtf8()));
    argument.replace(u'\u00B4', u'\'');
    TCommandLink link{address.mid(7, 4), address.mid(12, 4), argument, {}};
    const qsizetype split = argument.indexOf(QStringLiteral("::"));
    if (split >= 0) {
        link.Argument = argument.left(split);
        link.SecondArgument = argument.mid(split + 2);
    }
    return link;
}

void CheckLinkArguments(const TCommandLink& link) {
    for (const QString& argument : {link.Argument, link.SecondArgument}) {
        for (QChar c : argument) {
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                throw ECommandLinkError(
                    QStringLiteral("The link's path holds the control character %1")
                        .arg(QStringLiteral("0x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))));
        }
    }
}
