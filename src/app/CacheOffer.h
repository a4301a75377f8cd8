#pragma once

#include <QString>
#include <QtGlobal>

class TApplication;
class TLocaleTexts;
struct TInstallContext;

// After an install, uninstall or toggle that changed files: when the game's user folder
// holds caches (GameCaches), which still show the content as it was, a line of the log says
// how many and how large, with the link "lumo://Game/Wipe/" that cleans them.
void OfferCacheCleaning(TApplication& app, const TInstallContext& context);

// The link: removes the caches through the undo journal as a command of the log, which
// names each file removed, then shows the selection again. Nothing happens while Busy.
void CleanCaches(TApplication& app);

// Bytes in the player's words: "512 bytes", "1.5 KB", "12 MB".
QString ByteSizeText(const TLocaleTexts& locale, qint64 bytes);
