#include "report/Placeholders.h"

#include "report/ReplaceText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

struct TPlaceholderEntry {
    TPlaceholder Placeholder;
    std::u16string_view Name;
};

constexpr TPlaceholderEntry Placeholders[] = {
    {TPlaceholder::SLocale, u"$S.Locale"},
    {TPlaceholder::SWords, u"$S.Words"},
    {TPlaceholder::SCSS, u"$S.CSS"},
    {TPlaceholder::SCASPOverSize, u"$S.CASPOverSize"},
    {TPlaceholder::SOBJDOverSize, u"$S.OBJDOverSize"},
    {TPlaceholder::SPackOverSize, u"$S.PackOverSize"},
    {TPlaceholder::SS3PkOverSize, u"$S.S3PkOverSize"},
    {TPlaceholder::SBlank, u"$S.Blank"},
    {TPlaceholder::SErrorId, u"$S.ErrorId"},
    {TPlaceholder::SErrorFunc, u"$S.ErrorFunc"},
    {TPlaceholder::SErrorClass, u"$S.ErrorClass"},
    {TPlaceholder::SErrorMessage, u"$S.ErrorMessage"},
    {TPlaceholder::FTemplate, u"$F.Template"},
    {TPlaceholder::FCaption, u"$F.Caption"},
    {TPlaceholder::FView, u"$F.View"},
    {TPlaceholder::FName, u"$F.Name"},
    {TPlaceholder::FSize, u"$F.Size"},
    {TPlaceholder::FFullName, u"$F.FullName"},
    {TPlaceholder::FPath, u"$F.Path"},
    {TPlaceholder::FDescr, u"$F.Descr"},
    {TPlaceholder::VVersion, u"$V.Version"},
    {TPlaceholder::VFNV64, u"$V.FNV64"},
    {TPlaceholder::VInstPrefix, u"$V.InstPrefix"},
    {TPlaceholder::VInstName, u"$V.InstName"},
    {TPlaceholder::VInst, u"$V.Inst"},
    {TPlaceholder::VDebug, u"$V.Debug"},
    {TPlaceholder::VIcons, u"$V.Icons"},
    {TPlaceholder::VLDES, u"$V.LDES"},
    {TPlaceholder::VPTRN, u"$V.PTRN"},
    {TPlaceholder::VSims, u"$V.Sims"},
    {TPlaceholder::VCASParts, u"$V.CASParts"},
    {TPlaceholder::VObjDefs, u"$V.ObjDefs"},
    {TPlaceholder::VPatterns, u"$V.Patterns"},
    {TPlaceholder::VTemp, u"$V.Temp"},
    {TPlaceholder::VFiles, u"$V.Files"},
    {TPlaceholder::VSearched, u"$V.Searched"},
    {TPlaceholder::VReach, u"$V.Reach"},
    {TPlaceholder::VPackages, u"$V.Packages"},
    {TPlaceholder::VDisplayName, u"$V.DisplayName"},
    {TPlaceholder::VDescription, u"$V.Description"},
    {TPlaceholder::KFolder, u"$K.Folder"},
    {TPlaceholder::KPackages, u"$K.Packages"},
    {TPlaceholder::KIdenticalCount, u"$K.IdenticalCount"},
    {TPlaceholder::KConflictCount, u"$K.ConflictCount"},
    {TPlaceholder::KIdentical, u"$K.Identical"},
    {TPlaceholder::KConflicts, u"$K.Conflicts"},
    {TPlaceholder::KBroken, u"$K.Broken"},
    {TPlaceholder::KUnloaded, u"$K.Unloaded"},
    {TPlaceholder::KTwins, u"$K.Twins"},
    {TPlaceholder::KKind, u"$K.Kind"},
    {TPlaceholder::KLink, u"$K.Link"},
    {TPlaceholder::KPath, u"$K.Path"},
    {TPlaceholder::KDetail, u"$K.Detail"},
    {TPlaceholder::KThumbnail, u"$K.Thumbnail"},
    {TPlaceholder::KActions, u"$K.Actions"},
    {TPlaceholder::KRoot, u"$K.Root"},
    {TPlaceholder::KNote, u"$K.Note"},
    {TPlaceholder::KText, u"$K.Text"},
    {TPlaceholder::KCount, u"$K.Count"},
    {TPlaceholder::KMore, u"$K.More"},
    {TPlaceholder::KRows, u"$K.Rows"},
    {TPlaceholder::KName, u"$K.Name"},
    {TPlaceholder::KWhat, u"$K.What"},
    {TPlaceholder::CId, u"$C.Id"},
    {TPlaceholder::RTGIName, u"$R.TGIName"},
    {TPlaceholder::RTGI, u"$R.TGI"},
    {TPlaceholder::RInfo, u"$R.Info"},
    {TPlaceholder::RColOdd, u"$R.ColOdd"},
    {TPlaceholder::RRowOdd, u"$R.RowOdd"},
    {TPlaceholder::RThumbnail, u"$R.Thumbnail"},
    {TPlaceholder::RExtraThums, u"$R.ExtraThums"},
    {TPlaceholder::RFileName, u"$R.FileName"},
    {TPlaceholder::RName, u"$R.Name"},
    {TPlaceholder::RInternalName, u"$R.InternalName"},
    {TPlaceholder::RDescr, u"$R.Descr"},
    {TPlaceholder::RAddr, u"$R.Addr"},
    {TPlaceholder::RPrice, u"$R.Price"},
    {TPlaceholder::RType, u"$R.Type"},
    {TPlaceholder::RWidth, u"$R.Width"},
    {TPlaceholder::RHeight, u"$R.Height"},
    {TPlaceholder::RVersion, u"$R.Version"},
    {TPlaceholder::RCategory, u"$R.Category"},
    {TPlaceholder::RPartType, u"$R.PartType"},
    {TPlaceholder::RTypeFlags, u"$R.TypeFlags"},
    {TPlaceholder::RAgeGenderFlags, u"$R.AgeGenderFlags"},
    {TPlaceholder::RCategoryFlags, u"$R.CategoryFlags"},
    {TPlaceholder::RRoomFlags, u"$R.RoomFlags"},
    {TPlaceholder::RMoodlet, u"$R.Moodlet"},
    {TPlaceholder::RBuildFlags, u"$R.BuildFlags"},
    {TPlaceholder::RTopicRating, u"$R.TopicRating"},
    {TPlaceholder::RCanWalkOver, u"$R.CanWalkOver"},
    {TPlaceholder::RFirePlaceType, u"$R.FirePlaceType"},
    {TPlaceholder::RPatternType, u"$R.PatternType"},
    {TPlaceholder::RSortFlags, u"$R.SortFlags"},
    {TPlaceholder::RTerrainType, u"$R.TerrainType"},
    {TPlaceholder::RSurfaceColour, u"$R.SurfaceColour"},
    {TPlaceholder::PId, u"$P.Id"},
    {TPlaceholder::PRun, u"$P.Run"},
    {TPlaceholder::PSubject, u"$P.Subject"},
    {TPlaceholder::PWrites, u"$P.Writes"},
    {TPlaceholder::PReplaces, u"$P.Replaces"},
    {TPlaceholder::PRemoves, u"$P.Removes"},
    {TPlaceholder::PSkips, u"$P.Skips"},
    {TPlaceholder::PGroups, u"$P.Groups"},
    {TPlaceholder::PSkipped, u"$P.Skipped"},
    {TPlaceholder::PPlace, u"$P.Place"},
    {TPlaceholder::PFolder, u"$P.Folder"},
    {TPlaceholder::PRows, u"$P.Rows"},
    {TPlaceholder::PChange, u"$P.Change"},
    {TPlaceholder::PWord, u"$P.Word"},
    {TPlaceholder::PName, u"$P.Name"},
    {TPlaceholder::PSource, u"$P.Source"},
    {TPlaceholder::PEntries, u"$P.Entries"},
    {TPlaceholder::PCount, u"$P.Count"},
    {TPlaceholder::PTime, u"$P.Time"},
    {TPlaceholder::PKind, u"$P.Kind"},
    {TPlaceholder::PFiles, u"$P.Files"},
    {TPlaceholder::PKept, u"$P.Kept"},
    {TPlaceholder::PCause, u"$P.Cause"},
    {TPlaceholder::PMessage, u"$P.Message"},
    {TPlaceholder::PFile, u"$P.File"},
    {TPlaceholder::PMods, u"$P.Mods"},
    {TPlaceholder::PMissing, u"$P.Missing"},
    {TPlaceholder::PDocs, u"$P.Docs"},
    {TPlaceholder::FLink, u"$F.Link"},
    {TPlaceholder::RLink, u"$R.Link"},
    {TPlaceholder::VLink, u"$V.Link"},
    {TPlaceholder::VModsLink, u"$V.ModsLink"},
    {TPlaceholder::PModsLink, u"$P.ModsLink"},
    {TPlaceholder::VEdit, u"$V.Edit"},
};

constexpr size_t PlaceholderCount = std::size(Placeholders);
static_assert(size_t(TPlaceholder::VEdit) + 1 == PlaceholderCount, "every placeholder has a name");

constexpr char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
}

constexpr bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// The table is indexed by the enumeration; every name is ASCII, begins with its only "$"
// (so that a scan for "$" finds every candidate) and differs from the others.
constexpr bool IsWellFormed() {
    for (size_t i = 0; i < PlaceholderCount; ++i) {
        const std::u16string_view name = Placeholders[i].Name;
        if (size_t(Placeholders[i].Placeholder) != i || name.size() < 2 || name.front() != u'$' ||
            name.find(u'$', 1) != name.npos ||
            std::any_of(name.begin(), name.end(), [](char16_t c) { return c >= 0x80; }))
            return false;
        for (size_t j = 0; j < i; ++j) {
            if (SameIgnoringCase(name, Placeholders[j].Name))
                return false;
        }
    }
    return true;
}
static_assert(IsWellFormed());

// Each placeholder's name in lower case, and the placeholders whose names begin with it
// and are longer.
struct TPlaceholderIndex {
    std::array<QString, PlaceholderCount> Folded;
    std::array<QVarLengthArray<TPlaceholder, 2>, PlaceholderCount> Longer;

    TPlaceholderIndex() {
        for (size_t i = 0; i < PlaceholderCount; ++i) {
            for (char16_t c : Placeholders[i].Name)
                Folded[i] += QChar(LowerAscii(c));
        }
        for (size_t i = 0; i < PlaceholderCount; ++i) {
            for (size_t j = 0; j < PlaceholderCount; ++j) {
                if (Folded[j].size() > Folded[i].size() && Folded[j].startsWith(Folded[i]))
                    Longer[i].append(Placeholders[j].Placeholder);
            }
        }
    }
};

const TPlaceholderIndex& Index() {
    static const TPlaceholderIndex index;
    return index;
}

// A name looked for in one fill, and its value (none for a longer name that only keeps
// a shorter one from matching inside it).
struct TCandidate {
    QStringView Folded;
    const QString* Value;
};

bool MatchesAt(QStringView text, qsizetype at, QStringView folded) {
    if (text.size() - at < folded.size())
        return false;
    // Position 0 holds the "$" the scan found.
    for (qsizetype i = 1; i < folded.size(); ++i) {
        if (FoldCase(text[at + i].unicode()) != folded[i].unicode())
            return false;
    }
    return true;
}

} // namespace

QStringView PlaceholderName(TPlaceholder placeholder) {
    const std::u16string_view name = Placeholders[size_t(placeholder)].Name;
    return QStringView(name.data(), qsizetype(name.size()));
}

TPlaceholderValues& TPlaceholderValues::Set(TPlaceholder placeholder, QString value) {
    for (auto& [known, held] : FValues) {
        if (known == placeholder) {
            held = std::move(value);
            return *this;
        }
    }
    FValues.append({placeholder, std::move(value)});
    return *this;
}

void TPlaceholderValues::Fill(QString& text) const {
    if (FValues.isEmpty() || text.isEmpty())
        return;
    const TPlaceholderIndex& index = Index();
    QVarLengthArray<TCandidate, 16> candidates;
    auto add = [&](TPlaceholder placeholder, const QString* value) {
        const QStringView folded = index.Folded[size_t(placeholder)];
        for (const TCandidate& candidate : candidates) {
            if (candidate.Folded.data() == folded.data())
                return;
        }
        candidates.append({folded, value});
    };
    for (const auto& [placeholder, value] : FValues)
        add(placeholder, &value);
    for (const auto& [placeholder, value] : FValues) {
        for (TPlaceholder longer : index.Longer[size_t(placeholder)])
            add(longer, nullptr);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const TCandidate& a, const TCandidate& b) {
        return a.Folded.size() > b.Folded.size();
    });

    const QStringView source(text);
    std::vector<TTextSplice> splices;
    qsizetype at = source.indexOf(u'$');
    while (at >= 0) {
        const auto match =
            std::find_if(candidates.begin(), candidates.end(), [&](const TCandidate& candidate) {
                return MatchesAt(source, at, candidate.Folded);
            });
        if (match == candidates.end()) {
            at = source.indexOf(u'$', at + 1);
            continue;
        }
        if (match->Value)
            splices.push_back({at, match->Folded.size(), *match->Value});
        at = source.indexOf(u'$', at + match->Folded.size());
    }
    SpliceText(text, splices);
}

void FillPlaceholder(QString& text, TPlaceholder placeholder, QString value) {
    TPlaceholderValues().Set(placeholder, std::move(value)).Fill(text);
}
