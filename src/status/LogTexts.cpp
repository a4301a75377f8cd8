#include "status/LogTexts.h"

#include "settings/LocaleTexts.h"

TLogTexts LoadLogTexts(const TLocaleTexts& locale) {
    TLogTexts t;
    for (QString* text : {&t.rsViewing,
                          &t.rsCancelled,
                          &t.rsViewCancelled,
                          &t.rsCheckCancelled,
                          &t.rsDecoding,
                          &t.rsEditing,
                          &t.rsInstOp0,
                          &t.rsInstOp1,
                          &t.rsInstOp2,
                          &t.rsInstOp3,
                          &t.rsRaise,
                          &t.rsFiles,
                          &t.rsErrors,
                          &t.rsCAS,
                          &t.rsObjects,
                          &t.rsCovers,
                          &t.rsEFileNotInstalled,
                          &t.rsERecordsUncertainty,
                          &t.rsEFileOpen,
                          &t.rsEFileRead,
                          &t.rsEFileCreate,
                          &t.rsEFileWrite,
                          &t.rsEFileReplace,
                          &t.rsWrittenTo,
                          &t.rsRemoved,
                          &t.rsNotInstalled,
                          &t.rsSameContent,
                          &t.rsCopiesSkipped,
                          &t.rsModsOp,
                          &t.rsModsKept,
                          &t.rsEStreamRead,
                          &t.rsEStreamWrite,
                          &t.rsEBadHeader,
                          &t.rsEBadHeaderVersion,
                          &t.rsEBadIndexType,
                          &t.rsEBadCompressedHeader,
                          &t.rsEBadCompressedSize,
                          &t.rsEReadVersion,
                          &t.rsEReadElement,
                          &t.rsESkipMaterials,
                          &t.rsEDecodeCommon,
                          &t.rsESkipCaspManifest,
                          &t.rsEEntryTooLarge})
        *text = locale.LocaleText(*text);
    return t;
}
