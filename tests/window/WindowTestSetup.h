#pragma once

#include "ui/LumoScheme.h"

#include <QtGlobal>

// What a window test needs before its application object exists: the offscreen platform
// and no web engine sandbox unless the caller chose otherwise, and the "lumo" scheme.
inline void PrepareWindowTest() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    RegisterLumoScheme();
}

// A load of the web engine may take a while on a busy machine.
constexpr int LoadTimeout = 30000;
