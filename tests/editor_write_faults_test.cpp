// A package the editor cannot write stays as it was, and the failure is logged.
#include "editor/CasPartEditor.h"
#include "resources/CasPart.h"

#include "EditorRig.h"
#include "FailingFileCalls.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ResourceBuilders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

using Fault = FailingFileCalls::Fault;

// A package with one CAS part in the rig's folder.
class ShirtPackage {
public:
    explicit ShirtPackage(EditorRig& rig) : Rig(rig) {
        CaspFixture casp;
        casp.PartName = QStringLiteral("amTopShirt");
        casp.TypeFlags = 0x5;
        casp.Tail = QByteArray(5000, 'c');
        EXPECT_TRUE(WriteFile(Path(), BuildPackage({{0x0333406C, 0, 1, QByteArray(20000, 'x'), true},
                                                    {TDBPF2CASP::ResourceType, 0, 2, BuildCasPart(casp)},
                                                    {0x00B2D882, 0, 3, QByteArray(70000, 'p')}})));
        Old = ReadFile(Path());
    }

    QString Path() const { return Rig.Path(QStringLiteral("shirt.package")); }
    // Loads the package, sets type bit 9 and saves; false when the file was not replaced.
    bool EditAndSave() {
        EXPECT_TRUE(Rig.Editor.Load(Path()));
        Rig.Editor.Flags.SetBit(TCasPartWord::Type, 9, true);
        return Rig.Editor.Save();
    }
    void ExpectKeptAndLogged(const QString& reason, const std::string& where) const {
        EXPECT_EQ(ReadFile(Path()), Old) << where;
        EXPECT_EQ(QDir(Rig.Folder.path()).entryList(QDir::Files),
                  QStringList{QStringLiteral("shirt.package")})
            << where;
        EXPECT_FALSE(Rig.Package.IsOpen()) << where;
        EXPECT_EQ(Rig.Log.ErrorsCount, 1) << where;
        const QStringList lines = Rig.LinesFrom(QStringLiteral("uEditor::OkClick::Add"));
        ASSERT_EQ(lines.size(), 1) << where;
        EXPECT_TRUE(lines.first().contains(reason)) << where << ' ' << lines.first().toStdString();
        EXPECT_TRUE(Rig.Editor.Failure().contains(reason))
            << where << ' ' << Rig.Editor.Failure().toStdString();
    }

    EditorRig& Rig;
    QByteArray Old;
};

TEST(EditorWriteFaults, AFailedFileCallLeavesTheOldFileByteForByte) {
    const struct {
        Fault Kind;
        qint64 Limit;
    } cases[] = {{Fault::AfterBytes, 0}, {Fault::AfterBytes, 50}, {Fault::AfterBytes, 70000},
                 {Fault::Create, 0},     {Fault::Sync, 0},        {Fault::Close, 0},
                 {Fault::Rename, 0}};
    for (const auto& c : cases) {
        const std::string where =
            std::string(FailingFileCalls::NameOf(c.Kind)) + ' ' + std::to_string(c.Limit);
        EditorRig rig;
        ShirtPackage shirt(rig);
        int failures = 0;
        bool saved = true;
        {
            FailingFileCalls calls(c.Kind, c.Limit);
            saved = shirt.EditAndSave();
            failures = calls.Failures();
        }
        EXPECT_GE(failures, 1) << where;
        EXPECT_FALSE(saved) << where;
        shirt.ExpectKeptAndLogged(FailingFileCalls::ReasonOf(c.Kind), where);
    }
}

TEST(EditorWriteFaults, AReadOnlyFolderLeavesTheOldFileByteForByte) {
    EditorRig rig;
    ShirtPackage shirt(rig);
    const QString folder = rig.Folder.path();
    const auto writable = QFile::permissions(folder);
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(rig.Path(QStringLiteral("probe")));
    const bool canWrite = probe.open(QIODevice::WriteOnly);
    if (canWrite)
        probe.remove();
    if (canWrite) {
        QFile::setPermissions(folder, writable);
        GTEST_SKIP() << "a read-only folder stays writable for this user";
    }
    const bool saved = shirt.EditAndSave();
    QFile::setPermissions(folder, writable);
    EXPECT_FALSE(saved);
    shirt.ExpectKeptAndLogged(QStringLiteral("EFCreateError"), "read-only folder");
}

TEST(EditorWriteFaults, AfterAFailedWriteTheSameEditSucceeds) {
    EditorRig rig;
    ShirtPackage shirt(rig);
    {
        FailingFileCalls calls(Fault::AfterBytes, 1000);
        ASSERT_FALSE(shirt.EditAndSave());
    }
    ASSERT_TRUE(shirt.EditAndSave());
    EXPECT_TRUE(rig.Editor.Failure().isEmpty()) << rig.Editor.Failure().toStdString();
    ASSERT_TRUE(rig.Editor.Load(shirt.Path()));
    EXPECT_EQ(rig.Editor.Loaded().TypeFlags, 0x205u);
    rig.Editor.Cancel();
}

} // namespace
