#include "app/PopupCommands.h"

#include "settings/FileKinds.h"

TPopupCommands PopupCommandsFor(const QString& kind) {
    const bool folder = IsKind(kind, KindFolder);
    const bool folderShow = IsKind(kind, KindFolderShow);
    TPopupCommands c;
    c.PackInst = IsKind(kind, KindPackage);
    c.S3PkInst = IsKind(kind, KindSims3Pack);
    c.FldrInst = folderShow;
    c.FldrShow = folder;
    c.FldrAddToBookmarks = folder || folderShow;
    c.DelShift = !folder && !folderShow;
    c.ArchInst = IsKind(kind, KindArchive);
    return c;
}
