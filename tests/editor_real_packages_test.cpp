// The editor over CAS parts made by the game's players.
#include "editor/CasPartEditor.h"
#include "resources/CasPart.h"

#include "EditorRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QStringList RealPackages() {
    const QDir dir(QStringLiteral(TARNWICK_TESTDATA_DIR "/packages"));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.package")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

int LiveCasParts(const std::vector<ReadEntry>& entries) {
    return int(std::count_if(entries.begin(), entries.end(),
                             [](const ReadEntry& e) { return TDBPF2CASP::IsType(e.Type); }));
}

// The positions at which two byte arrays of one size differ.
std::vector<qsizetype> Differences(const QByteArray& a, const QByteArray& b) {
    std::vector<qsizetype> at;
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            at.push_back(i);
    return at;
}

TEST(EditorRealPackages, EditedPartsReadBackWithEveryOtherEntryIntact) {
    const QStringList files = RealPackages();
    if (files.isEmpty())
        GTEST_SKIP() << "no real packages in " << TARNWICK_TESTDATA_DIR;
    int edited = 0;
    for (const QString& original : files) {
        const std::string name = QFileInfo(original).fileName().toStdString();
        EditorRig rig;
        const QString path = rig.Path(QFileInfo(original).fileName());
        ASSERT_TRUE(QFile::copy(original, path)) << name;
        const std::vector<ReadEntry> before = ReadEntries(path);
        TCasPartEditor& editor = rig.Editor;
        if (LiveCasParts(before) != 1) {
            const QByteArray bytes = ReadFile(path);
            EXPECT_FALSE(editor.Load(path)) << name;
            EXPECT_EQ(rig.LinesFrom(QStringLiteral("uEditor::CheckCASP")).size(), 1) << name;
            editor.Cancel();
            EXPECT_EQ(ReadFile(path), bytes) << name;
            continue;
        }

        ASSERT_TRUE(editor.Load(path)) << name;
        ASSERT_TRUE(editor.HasPart()) << name;
        const TCasPartFlags loaded = editor.Loaded();
        // Every bit of every word turned over, and another part type.
        const TCasPartFlags changed{loaded.PartType ^ 1, ~loaded.TypeFlags, ~loaded.AgeGenderFlags,
                                    ~loaded.CategoryFlags};
        editor.Flags = changed;
        ASSERT_TRUE(editor.Save()) << name;
        EXPECT_EQ(rig.Log.ErrorsCount, 0) << name;

        const std::vector<ReadEntry> after = ReadEntries(path);
        ASSERT_EQ(after.size(), before.size()) << name;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(after[i].Type, before[i].Type) << name << ' ' << i;
            EXPECT_EQ(after[i].Group, before[i].Group) << name << ' ' << i;
            EXPECT_EQ(after[i].Instance, before[i].Instance) << name << ' ' << i;
            ASSERT_EQ(after[i].Data.size(), before[i].Data.size()) << name << ' ' << i;
            if (!TDBPF2CASP::IsType(before[i].Type)) {
                EXPECT_EQ(after[i].Data, before[i].Data) << name << ' ' << i;
                continue;
            }
            // Only the sixteen bytes of the four words changed: the low byte of the part
            // type and every byte of the three flag words.
            const std::vector<qsizetype> at = Differences(before[i].Data, after[i].Data);
            ASSERT_EQ(at.size(), 13u) << name;
            EXPECT_EQ(at.back() - at.front(), 15) << name;
            EXPECT_EQ(at[1] - at.front(), 4) << name;
        }

        ASSERT_TRUE(editor.Load(path)) << name;
        EXPECT_EQ(editor.Loaded(), changed) << name;
        editor.Flags = loaded;
        ASSERT_TRUE(editor.Save()) << name;
        EXPECT_EQ(ReadEntries(path), before) << name;
        ++edited;
    }
    EXPECT_GE(edited, 1) << "no real package holds exactly one CAS part";
}

} // namespace
