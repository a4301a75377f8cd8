#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <utility>

// The placeholders of report pages: "$", a scope letter, "." and a name. Each member is
// its placeholder without "$" and ".": RTGIName is "$R.TGIName".
enum class TPlaceholder : quint8 {
    SLocale,
    SWords,
    SCSS,
    SCASPOverSize,
    SOBJDOverSize,
    SPackOverSize,
    SS3PkOverSize,
    SBlank,
    SErrorId,
    SErrorFunc,
    SErrorClass,
    SErrorMessage,
    FTemplate,
    FCaption,
    FView,
    FName,
    FSize,
    FFullName,
    FPath,
    FDescr,
    VVersion,
    VFNV64,
    VInstPrefix,
    VInstName,
    VInst,
    VDebug,
    VIcons,
    VLDES,
    VPTRN,
    VSims,
    VCASParts,
    VObjDefs,
    VPatterns,
    VTemp,
    VFiles,
    VSearched,
    VReach,
    VPackages,
    VDisplayName,
    VDescription,
    KFolder,
    KPackages,
    KIdenticalCount,
    KConflictCount,
    KIdentical,
    KConflicts,
    KBroken,
    KUnloaded,
    KTwins,
    KKind,
    KLink,
    KPath,
    KDetail,
    KThumbnail,
    KActions,
    KRoot,
    KNote,
    KText,
    KCount,
    KMore,
    KRows,
    KName,
    KWhat,
    CId,
    RTGIName,
    RTGI,
    RInfo,
    RColOdd,
    RRowOdd,
    RThumbnail,
    RExtraThums,
    RFileName,
    RName,
    RInternalName,
    RDescr,
    RAddr,
    RPrice,
    RType,
    RWidth,
    RHeight,
    RVersion,
    RCategory,
    RPartType,
    RTypeFlags,
    RAgeGenderFlags,
    RCategoryFlags,
    RRoomFlags,
    RMoodlet,
    RBuildFlags,
    RTopicRating,
    RCanWalkOver,
    RFirePlaceType,
    RPatternType,
    RSortFlags,
    RTerrainType,
    RSurfaceColour,
    PId,
    PRun,
    PSubject,
    PWrites,
    PReplaces,
    PRemoves,
    PSkips,
    PGroups,
    PSkipped,
    PPlace,
    PFolder,
    PRows,
    PChange,
    PWord,
    PName,
    PSource,
    PEntries,
    PCount,
    PTime,
    PKind,
    PFiles,
    PKept,
    PCause,
    PMessage,
    PFile,
    PMods,
    PMissing,
    PDocs,
    // The same paths as command link arguments (EncodeLinkArgument).
    FLink,
    RLink,
    VLink,
    VModsLink,
    PModsLink,
    // A package's link to the CAS part editor, for a file the player keeps.
    VEdit,
};

// The placeholder as templates write it ("$R.TGIName").
QStringView PlaceholderName(TPlaceholder placeholder);

// The values of one fill. Fill replaces, in one pass over the text, every placeholder
// that has a value here. Where names of several placeholders match at a position, the
// longest wins, whether it has a value or not: "$R.TGIName" is never taken for "$R.TGI"
// followed by "Name", whatever the order the values were set in. Letter case is ignored;
// a placeholder without a value here and any other "$" text stay as they are, and an
// inserted value is not scanned again.
class TPlaceholderValues {
public:
    // Gives the placeholder its value, replacing one set before.
    TPlaceholderValues& Set(TPlaceholder placeholder, QString value);
    void Fill(QString& text) const;

private:
    QVarLengthArray<std::pair<TPlaceholder, QString>, 8> FValues;
};

// Fills the one placeholder in the text.
void FillPlaceholder(QString& text, TPlaceholder placeholder, QString value);
