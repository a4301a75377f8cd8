#pragma once

#include <QString>

class TLocaleTexts;

// The locale's texts that the operation log and its callers hold between locale
// changes. Until a locale is applied, each holds its own key.
struct TLogTexts {
    QString rsViewing = QStringLiteral("rsViewing");
    // Work the user stopped: the log's line, the line over a folder's files ("%s": how many
    // are shown) and over a collection check ("%s": packages read, "%s": of how many).
    QString rsCancelled = QStringLiteral("rsCancelled");
    QString rsViewCancelled = QStringLiteral("rsViewCancelled");
    QString rsCheckCancelled = QStringLiteral("rsCheckCancelled");
    QString rsDecoding = QStringLiteral("rsDecoding");
    QString rsEditing = QStringLiteral("rsEditing");
    QString rsInstOp0 = QStringLiteral("rsInstOp0");
    QString rsInstOp1 = QStringLiteral("rsInstOp1");
    QString rsInstOp2 = QStringLiteral("rsInstOp2");
    QString rsInstOp3 = QStringLiteral("rsInstOp3");
    QString rsRaise = QStringLiteral("rsRaise");
    QString rsFiles = QStringLiteral("rsFiles");
    QString rsErrors = QStringLiteral("rsErrors");
    QString rsCAS = QStringLiteral("rsCAS");
    QString rsObjects = QStringLiteral("rsObjects");
    QString rsCovers = QStringLiteral("rsCovers");
    QString rsEFileNotInstalled = QStringLiteral("rsEFileNotInstalled");
    QString rsERecordsUncertainty = QStringLiteral("rsERecordsUncertainty");
    // Two "%s" each, the file and the system's reason, by the step that failed.
    QString rsEFileOpen = QStringLiteral("rsEFileOpen");
    QString rsEFileRead = QStringLiteral("rsEFileRead");
    QString rsEFileCreate = QStringLiteral("rsEFileCreate");
    QString rsEFileWrite = QStringLiteral("rsEFileWrite");
    QString rsEFileReplace = QStringLiteral("rsEFileReplace");
    // What became of a file, each with one "%s": the file written or removed, the file whose
    // copy was skipped; and the number of copies skipped.
    QString rsWrittenTo = QStringLiteral("rsWrittenTo");
    QString rsRemoved = QStringLiteral("rsRemoved");
    QString rsNotInstalled = QStringLiteral("rsNotInstalled");
    QString rsSameContent = QStringLiteral("rsSameContent");
    QString rsCopiesSkipped = QStringLiteral("rsCopiesSkipped");
    // Setting up the game's Mods folder, and the Resource.cfg it keeps ("%s": the file).
    QString rsModsOp = QStringLiteral("rsModsOp");
    QString rsModsKept = QStringLiteral("rsModsKept");
    // The readers' fixed messages (see ReaderMessage); rsEReadVersion to rsESkipCaspManifest
    // are formats of the names of what was read and, last, the message of the error met;
    // rsEEntryTooLarge takes an entry's key, its size and the limit.
    QString rsEStreamRead = QStringLiteral("rsEStreamRead");
    QString rsEStreamWrite = QStringLiteral("rsEStreamWrite");
    QString rsEBadHeader = QStringLiteral("rsEBadHeader");
    QString rsEBadHeaderVersion = QStringLiteral("rsEBadHeaderVersion");
    QString rsEBadIndexType = QStringLiteral("rsEBadIndexType");
    QString rsEBadCompressedHeader = QStringLiteral("rsEBadCompressedHeader");
    QString rsEBadCompressedSize = QStringLiteral("rsEBadCompressedSize");
    QString rsEReadVersion = QStringLiteral("rsEReadVersion");
    QString rsEReadElement = QStringLiteral("rsEReadElement");
    QString rsESkipMaterials = QStringLiteral("rsESkipMaterials");
    QString rsEDecodeCommon = QStringLiteral("rsEDecodeCommon");
    QString rsESkipCaspManifest = QStringLiteral("rsESkipCaspManifest");
    // A package put into a shorter folder than its rule's: the rule's folder, how many folders
    // deep it is, how deep Resource.cfg reaches, and the folder it went to.
    QString rsReachShortened = QStringLiteral("rsReachShortened");
    // Lines added to Resource.cfg so that it reaches the install folders: the operation, a
    // line added ("%s"), and that none was missing.
    QString rsReachOp = QStringLiteral("rsReachOp");
    QString rsReachAdded = QStringLiteral("rsReachAdded");
    QString rsReachComplete = QStringLiteral("rsReachComplete");
    QString rsEEntryTooLarge = QStringLiteral("rsEEntryTooLarge");
};

TLogTexts LoadLogTexts(const TLocaleTexts& locale);
