#pragma once

#include "platform/FileManager.h"

#include <QString>

class TApplication;

// Where the window's "select in the file manager" goes: the session bus and the desktop's
// default program for a folder, unless the tests set another bus or their own opener.
struct TFileManagerHooks {
    static inline QString BusAddress;
    static inline TOpenFolder OpenFolder;
};

// Shows the item in the file manager or opens its folder; the log says when neither went.
void ShowInFileManager(TApplication& app, const QString& path);
