#pragma once

#include "install/InstallTarget.h"
#include "platform/GameSearch.h"
#include "report/ImageIndex.h"
#include "report/ReportSettings.h"
#include "report/ReportState.h"
#include "report/ThumbnailCache.h"

#include <QString>

#include <memory>
#include <optional>

class TDBPF2Decoder;
class TDBPF2STBLFinder;
class TFileHashes;
class TInstallRules;
class TLocaleTexts;
class TOperationLog;
class TProgressView;
class TS3PackDecoder;
class TSettingsStore;
struct TOptions;

// The shared objects a report works with, and what lives only while one page is built.
struct TReportContext {
    // The reports write into "report/" and unpack into "temp/" of workFolder (ending in "/").
    TReportContext(const QString& workFolder, const TSettingsStore& store, TOperationLog& log,
                   TProgressView& progress, TDBPF2Decoder& package, TS3PackDecoder& bundle,
                   TDBPF2STBLFinder& strings, const TInstallRules& rules, const TOptions& options,
                   TReportState& state, const TLocaleTexts& locale);
    TReportContext(const TReportContext&) = delete;
    TReportContext& operator=(const TReportContext&) = delete;

    // Forgets what the last page read and opened; the game's folders are those found now.
    void BeginPage(const TGameFolders& game);
    // Closes the thumbnail caches the page opened.
    void EndPage();

    // GetTemplate through the page's settings.
    QString Template(const QString& key, const QString& section = {});
    // Where the package open in the reader would be installed (InstallTarget); Resource.cfg
    // is read once a page.
    TInstallPlace InstallPlace() const;

    TReportSettings Settings;
    TOperationLog& Log;
    TProgressView& Progress;
    TDBPF2Decoder& Package;
    TS3PackDecoder& Bundle;
    TDBPF2STBLFinder& Strings;
    const TInstallRules& Rules;
    const TOptions& Options;
    TReportState& State;

    TGameFolders Game;
    // Every place the game was looked for; only the computer's page asks for it.
    TGameSearchResult Search;
    TThumbnailCaches Caches;
    // The preferred images of the package open in the reader.
    TImageIndex PackageImages;
    // The content hashes of the packages of the folder whose rows are being built.
    TFileHashes* FolderHashes = nullptr;
    // The working folder, and its "report/" and "temp/".
    const QString WorkFolder;
    const QString ReportFolder;
    const QString TempFolder;

private:
    mutable std::optional<std::shared_ptr<const TModsReach>> FReach;
};
