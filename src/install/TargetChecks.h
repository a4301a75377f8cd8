#pragma once

#include <QString>

// Raises EInstallLinkError when the path is not below the root or when a part of it below
// the root (the target itself included) is a symbolic link, so that no write or deletion
// goes through a link; the root itself may be one. A "." or ".." part is refused too.
void CheckNoLinksBelow(const QString& root, const QString& path);

// Raises EInstallNameError unless the name can stand before an extension in every folder
// the game reads: not empty, no leading dot (a hidden file), no control character, none of
// < > : " / \ | ? *, no trailing dot or blank, and no device name such as CON or LPT1.
void CheckFileStem(const QString& name);
