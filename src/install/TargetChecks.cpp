#include "install/TargetChecks.h"

#include "install/InstallErrors.h"

#include <QFileInfo>

namespace {

const QString DeviceNames[] = {QStringLiteral("CON"), QStringLiteral("PRN"),    QStringLiteral("AUX"),
                               QStringLiteral("NUL"), QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
const QString NumberedDevices[] = {QStringLiteral("COM"), QStringLiteral("LPT")};

bool IsDeviceName(const QString& name) {
    const QString base = name.left(name.indexOf(u'.')).trimmed();
    for (const QString& device : DeviceNames) {
        if (base.compare(device, Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const QString& device : NumberedDevices) {
        if (base.size() == 4 && base.startsWith(device, Qt::CaseInsensitive) && base[3].isDigit())
            return true;
    }
    return false;
}

QString OddNameReason(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("it is empty");
    if (name.startsWith(u'.'))
        return QStringLiteral("it begins with a dot");
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("it holds a control character");
        if (QStringView(u"<>:\"/\\|?*").contains(c))
            return QStringLiteral("it holds the character %1").arg(c);
    }
    if (name.endsWith(u'.') || name.endsWith(u' '))
        return QStringLiteral("it ends with a dot or a blank");
    if (IsDeviceName(name))
        return QStringLiteral("it is the name of a device");
    return {};
}

} // namespace

void CheckNoLinksBelow(const QString& root, const QString& path) {
    QString folder = root;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (!path.startsWith(folder))
        throw EInstallLinkError(QStringLiteral("\"%1\" is not inside \"%2\"").arg(path, root));
    QString walked = folder;
    walked.chop(1);
    for (const QString& part : path.mid(folder.size()).split(u'/', Qt::SkipEmptyParts)) {
        if (part == u'.' || part == QStringLiteral(".."))
            throw EInstallLinkError(QStringLiteral("\"%1\" leaves \"%2\"").arg(path, root));
        walked += u'/' + part;
        if (QFileInfo(walked).isSymLink())
            throw EInstallLinkError(
                QStringLiteral("\"%1\" is a symbolic link; nothing is written or removed through it")
                    .arg(walked));
    }
}

void CheckFileStem(const QString& name) {
    const QString reason = OddNameReason(name);
    if (!reason.isEmpty())
        throw EInstallNameError(QStringLiteral("\"%1\" cannot be a file name: %2").arg(name, reason));
}
