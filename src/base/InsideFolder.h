#pragma once

#include <QString>

// Whether the path is the folder or lies below it, compared as absolute clean paths and,
// where they exist, with their links resolved (a link into the folder lies inside it).
bool IsInsideFolder(const QString& path, const QString& folder);
