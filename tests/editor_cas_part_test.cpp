// The CAS part editor without its window: loading, refusing, the words as bits, saving.
#include "editor/CasPartEditor.h"
#include "resources/CasPart.h"

#include "EditorRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ResourceBuilders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <filesystem>

namespace {

constexpr quint32 CaspType = TDBPF2CASP::ResourceType;
constexpr quint32 ImageType = 0x00B2D882;
constexpr quint32 TextType = 0x0333406C;

CaspFixture Casp(quint32 typeFlags = 0x5) {
    CaspFixture casp;
    casp.Manifest = {QStringLiteral("<manifest/>")};
    casp.PartName = QStringLiteral("afTattooRose");
    casp.PartValue = 7;
    casp.PartType = 3;
    casp.TypeFlags = typeFlags;
    casp.AgeGenderFlags = 0x00002078;
    casp.CategoryFlags = 0x80000001;
    casp.Tail = QByteArray(40, 'T');
    return casp;
}

// Where the four words lie in a CAS part's data.
qsizetype WordsOffset(const CaspFixture& casp) {
    return BuildCasPart(casp).size() - casp.Tail.size() - 16;
}

class Editor : public ::testing::Test {
protected:
    // A package of a text, the CAS part (stored compressed), a deleted entry and a picture.
    QString WriteOnePart(const CaspFixture& casp = Casp()) {
        return Write({{TextType, 1, 0x10, QByteArray(300, 'x'), true},
                      {CaspType, 0, 0x20, BuildCasPart(casp), true},
                      {TextType, 2, 0x30, QByteArray("gone"), false, true},
                      {ImageType, 0, 0x40, QByteArray("not a picture"), false}});
    }
    QString Write(const std::vector<FixtureEntry>& entries) {
        const QString path = Rig.Path(QStringLiteral("part.package"));
        EXPECT_TRUE(WriteFile(path, BuildPackage(entries)));
        return path;
    }

    EditorRig Rig;
    TCasPartEditor& Model = Rig.Editor;
};

TEST_F(Editor, TypeFlags5SetBits0And2AndNoOther) {
    ASSERT_TRUE(Model.Load(WriteOnePart()));
    EXPECT_TRUE(Model.HasPart());
    for (int bit = 0; bit < TCasPartFlags::BitCount; ++bit)
        EXPECT_EQ(Model.Flags.Bit(TCasPartWord::Type, bit), bit == 0 || bit == 2) << bit;
    const TCasPartFlags expected{3, 0x5, 0x00002078, 0x80000001};
    EXPECT_EQ(Model.Loaded(), expected);
    EXPECT_EQ(Model.Flags, expected);
    EXPECT_TRUE(Model.Flags.Bit(TCasPartWord::Category, 31));
    EXPECT_TRUE(Model.Flags.Bit(TCasPartWord::AgeGender, 13));
    EXPECT_EQ(Rig.Log.ErrorsCount, 0);
}

TEST(CasPartFlags, SetBitChangesOneBitOfOneWordAndIgnoresBitsOutside) {
    struct Case {
        TCasPartWord Word;
        int Bit;
        bool On;
        TCasPartFlags Expected;
    };
    const TCasPartFlags start{9, 0x5, 0x10, 0x80000000};
    const Case cases[] = {
        {TCasPartWord::Type, 1, true, {9, 0x7, 0x10, 0x80000000}},
        {TCasPartWord::Type, 2, false, {9, 0x1, 0x10, 0x80000000}},
        {TCasPartWord::Type, 0, true, start},
        {TCasPartWord::AgeGender, 4, false, {9, 0x5, 0x0, 0x80000000}},
        {TCasPartWord::Category, 31, false, {9, 0x5, 0x10, 0x0}},
        {TCasPartWord::Category, 0, true, {9, 0x5, 0x10, 0x80000001}},
        {TCasPartWord::Type, 32, true, start},
        {TCasPartWord::Type, -1, true, start},
    };
    for (const Case& c : cases) {
        TCasPartFlags flags = start;
        flags.SetBit(c.Word, c.Bit, c.On);
        EXPECT_EQ(flags, c.Expected) << int(c.Word) << ' ' << c.Bit << ' ' << c.On;
        EXPECT_FALSE(flags.Bit(c.Word, c.Bit) && (c.Bit < 0 || c.Bit >= TCasPartFlags::BitCount));
    }
}

TEST_F(Editor, SavingWithoutChangesKeepsTheValuesAndEveryEntry) {
    const QString path = WriteOnePart();
    const std::vector<ReadEntry> before = ReadEntries(path);
    ASSERT_TRUE(Model.Load(path));
    EXPECT_TRUE(Model.Save());
    EXPECT_FALSE(Rig.Package.IsOpen());
    EXPECT_EQ(ReadEntries(path), before);
    ASSERT_TRUE(Model.Load(path));
    EXPECT_EQ(Model.Loaded(), (TCasPartFlags{3, 0x5, 0x00002078, 0x80000001}));
    Model.Cancel();
    EXPECT_EQ(Rig.Log.ErrorsCount, 0);
}

TEST_F(Editor, SavingChangesOnlyTheSixteenBytesOfTheWordsAndKeepsThePermissions) {
    const CaspFixture casp = Casp();
    const QString path = WriteOnePart(casp);
    using std::filesystem::perms;
    const perms permissions = perms::owner_read | perms::owner_write | perms::group_read;
    std::filesystem::permissions(path.toStdString(), permissions);
    const std::vector<ReadEntry> before = ReadEntries(path);
    ASSERT_TRUE(Model.Load(path));
    const TCasPartFlags edited{11, 0x00000102, 0x00100003, 0x00000040};
    Model.Flags.PartType = edited.PartType;
    Model.Flags.TypeFlags = edited.TypeFlags;
    Model.Flags.AgeGenderFlags = edited.AgeGenderFlags;
    Model.Flags.CategoryFlags = edited.CategoryFlags;
    ASSERT_TRUE(Model.Save());

    const std::vector<ReadEntry> after = ReadEntries(path);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].Type, before[i].Type) << i;
        EXPECT_EQ(after[i].Group, before[i].Group) << i;
        EXPECT_EQ(after[i].Instance, before[i].Instance) << i;
        if (before[i].Type != CaspType) {
            EXPECT_EQ(after[i].Data, before[i].Data) << i;
        }
    }
    CaspFixture expected = casp;
    expected.PartType = edited.PartType;
    expected.TypeFlags = edited.TypeFlags;
    expected.AgeGenderFlags = edited.AgeGenderFlags;
    expected.CategoryFlags = edited.CategoryFlags;
    EXPECT_EQ(after[1].Data, BuildCasPart(expected));
    EXPECT_EQ(after[1].Data.left(WordsOffset(casp)), before[1].Data.left(WordsOffset(casp)));
    EXPECT_EQ(after[1].Data.mid(WordsOffset(casp) + 16), before[1].Data.mid(WordsOffset(casp) + 16));
    EXPECT_EQ(std::filesystem::status(path.toStdString()).permissions(), permissions);
    EXPECT_EQ(QDir(Rig.Folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("part.package")});

    ASSERT_TRUE(Model.Load(path));
    EXPECT_EQ(Model.Loaded(), edited);
    Model.Cancel();
}

TEST_F(Editor, PackagesWithoutExactlyOneCasPartAreRefusedWithOneNotice) {
    const QByteArray part = BuildCasPart(Casp(0x1));
    for (int parts : {0, 2, 3}) {
        EditorRig rig;
        std::vector<FixtureEntry> entries{{TextType, 0, 1, QByteArray("text")}};
        for (int i = 0; i < parts; ++i)
            entries.push_back({CaspType, 0, quint64(0x100 + i), part, i == 1});
        const QString path = rig.Path(QStringLiteral("many.package"));
        ASSERT_TRUE(WriteFile(path, BuildPackage(entries)));
        const QByteArray bytes = ReadFile(path);

        TCasPartEditor& model = rig.Editor;
        EXPECT_FALSE(model.Load(path)) << parts;
        EXPECT_FALSE(model.CanEdit());
        EXPECT_EQ(model.PartCount(), parts);
        // The first part is still decoded when there are several.
        EXPECT_EQ(model.HasPart(), parts > 0);
        EXPECT_EQ(rig.Log.ErrorsCount, 1) << parts;
        EXPECT_EQ(
            rig.LinesFrom(QStringLiteral("uEditor::CheckCASP")),
            QStringList{QStringLiteral("<img src=\"idx:02\"> <font class=\"word\">uEditor::CheckCASP</font> "
                                       "Not exactly one CAS part")});
        EXPECT_EQ(rig.Log.ErrorsCount, 1);

        model.Flags.TypeFlags = 0xFF;
        EXPECT_FALSE(model.Save());
        EXPECT_FALSE(rig.Package.IsOpen());
        EXPECT_EQ(ReadFile(path), bytes) << parts;
        EXPECT_EQ(rig.Log.ErrorsCount, 1) << parts;
    }
}

TEST_F(Editor, AMissingFileIsRefusedWithANoticeAndNotRead) {
    const QString path = Rig.Path(QStringLiteral("gone.package"));
    EXPECT_FALSE(Model.Load(path));
    EXPECT_FALSE(Model.HasPart());
    EXPECT_FALSE(Rig.Package.IsOpen());
    EXPECT_EQ(Rig.LinesFrom(QStringLiteral("uEditor::LoadFile")),
              QStringList{QStringLiteral("<img src=\"idx:02\"> <font class=\"word\">uEditor::LoadFile</font> "
                                         "The file is not there")});
    EXPECT_FALSE(Model.Save());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Rig.Log.ErrorsCount, 1);
}

TEST_F(Editor, CancelLeavesTheFileByteForByte) {
    const QString path = WriteOnePart();
    const QByteArray bytes = ReadFile(path);
    ASSERT_TRUE(Model.Load(path));
    Model.Flags.SetBit(TCasPartWord::Type, 7, true);
    Model.Flags.PartType = 1;
    Model.Cancel();
    EXPECT_FALSE(Model.HasPart());
    EXPECT_FALSE(Rig.Package.IsOpen());
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(Rig.Log.ErrorsCount, 0);
}

TEST_F(Editor, ADeletedCasPartIsNotCountedNorWritten) {
    const QString path = Write({{CaspType, 0, 1, BuildCasPart(Casp(0x8)), false, true},
                                {CaspType, 0, 2, BuildCasPart(Casp(0x5)), false},
                                {TextType, 0, 3, QByteArray("text")}});
    ASSERT_TRUE(Model.Load(path));
    EXPECT_EQ(Model.PartCount(), 1);
    EXPECT_EQ(Model.Loaded().TypeFlags, 0x5u);
    Model.Flags.TypeFlags = 0x40;
    ASSERT_TRUE(Model.Save());
    const std::vector<ReadEntry> after = ReadEntries(path);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].Instance, 2u);
    CaspFixture expected = Casp(0x40);
    EXPECT_EQ(after[0].Data, BuildCasPart(expected));
    EXPECT_EQ(after[1].Data, QByteArray("text"));
}

TEST_F(Editor, AFileThatIsNoPackageIsLoggedAndKept) {
    const QString path = Rig.Path(QStringLiteral("text.package"));
    ASSERT_TRUE(WriteFile(path, QByteArray(200, 'z')));
    EXPECT_FALSE(Model.Load(path));
    EXPECT_EQ(Model.PartCount(), 0);
    ASSERT_EQ(Rig.LinesFrom(QStringLiteral("uEditor::LoadCASP")).size(), 1);
    EXPECT_TRUE(Rig.LinesFrom(QStringLiteral("uEditor::LoadCASP")).first().contains(u"EDBPF2HeaderError"));
    EXPECT_EQ(Rig.LinesFrom(QStringLiteral("uEditor::CheckCASP")).size(), 1);
    EXPECT_EQ(Model.Failure(), QStringLiteral("EDBPF2HeaderError: Неверный заголовок файла"));
    EXPECT_FALSE(Model.Save());
    EXPECT_EQ(ReadFile(path), QByteArray(200, 'z'));
}

TEST_F(Editor, ACasPartCutBeforeItsWordsIsLoggedAndNothingIsSaved) {
    QByteArray part = BuildCasPart(Casp());
    part.truncate(WordsOffset(Casp()) + 6);
    const QString path = Write({{CaspType, 0, 1, part}});
    const QByteArray bytes = ReadFile(path);
    // Counted before it failed to decode: editing stays open, but there is nothing to write.
    EXPECT_TRUE(Model.Load(path));
    EXPECT_FALSE(Model.HasPart());
    ASSERT_EQ(Rig.LinesFrom(QStringLiteral("uEditor::LoadCASP")).size(), 1);
    EXPECT_TRUE(Model.Failure().startsWith(u"EDBPF2ItemDecodingError: ")) << Model.Failure().toStdString();
    EXPECT_FALSE(Model.Save());
    EXPECT_FALSE(Rig.Package.IsOpen());
    EXPECT_EQ(ReadFile(path), bytes);
}

} // namespace
