#pragma once

#include <QtGlobal>

// Whether overriding a resource of the type changes what the player sees in the game: CAS
// parts, objects, build catalog items, XML tuning and scripts.
bool IsSeenType(quint32 type);
