#pragma once

#include <QString>

#include <functional>

struct TInstallContext;

// How many archives inside one another a command unpacks.
inline constexpr int MostNestedArchives = 8;

// Unpacks the archive into a folder of the command's own below the working "temp" folder,
// runs run on the folder the items went to, and removes the folder again, whatever run
// does; no other folder of "temp" is touched. While run works, the files of the folder are
// named "ARCHIVE::PATH" in the log and the plan (SourceName), so that a preview and the run
// that follows it name the same sources. An archive that cannot be unpacked (damaged,
// refused, beyond the archive limits, or inside MostNestedArchives archives) is passed
// over whole: the log and the plan say why, it counts as one file, and nothing of it runs.
// Nothing runs either when the user stops the command while it is unpacked.
void WithUnpackedArchive(TInstallContext& context, const QString& archive,
                         const std::function<void(const QString& folder)>& run);
