#include "WindowRig.h"

#include "InstallFixtures.h"
#include "PackageBuilder.h"

#include "ui/Dialogs.h"
#include "ui/TreeModel.h"

#include <QDir>
#include <QFileInfo>
#include <QTreeView>

// Del moves a file and then a folder to the trash; Ctrl+Z brings each back into the tree,
// where it can be selected again, and takes it out of the trash.
class TestUndoTrash : public TWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(MakeRigAndFiles()); }
    void cleanup() {
        TDialogHooks::Confirm = nullptr;
        DropRigAndFiles();
    }

    void ctrlZBringsBackWhatDelMovedToTheTrash();

private:
    // The node of the path when the tree lists it.
    static const TTreeNode* Find(const TTreeNode& node, const QString& path) {
        if (node.Parent && TContentTree::PathOf(node) == path)
            return &node;
        for (const auto& child : node.Children) {
            if (const TTreeNode* found = Find(*child, path))
                return found;
        }
        return nullptr;
    }
    const TTreeNode* Listed(const QString& path) const { return Find(*FRig->Window().Tree().Root(), path); }
    // What the trash of the data home holds of the names that begin so.
    QStringList InTrash(const QString& name) const {
        QStringList found;
        for (const char* part : {"files", "info"})
            for (const QString& entry :
                 QDir(FRig->Work().DataHome() + QStringLiteral("/Trash/") + QLatin1String(part))
                     .entryList({name + u'*'}, QDir::AllEntries | QDir::NoDotAndDotDot))
                found << entry;
        return found;
    }
    bool Press(int key, Qt::KeyboardModifiers modifiers = {}) {
        return FRig->AndWait(
            [&] { QTest::keyClick(FRig->Control<QTreeView>("treeFiles"), Qt::Key(key), modifiers); });
    }
    bool Navigate(const QString& path) {
        return FRig->AndWait([&] { FRig->Window().Tree().NavigateToPath(path); });
    }
};

void TestUndoTrash::ctrlZBringsBackWhatDelMovedToTheTrash() {
    // Files inside the data home go to its trash, in the same file system.
    const QString downloads = FRig->Work().DataHome() + QStringLiteral("/Downloads");
    const QString file = downloads + QStringLiteral("/shirt.package");
    const QString folder = downloads + QStringLiteral("/Sets");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Deep")));
    QVERIFY(WriteFile(file, ChairPackage(1)));
    QVERIFY(WriteFile(folder + QStringLiteral("/Deep/chair.package"), ChairPackage(2)));
    QVERIFY(WriteFile(downloads + QStringLiteral("/stays.package"), ChairPackage(3)));
    TDialogHooks::Confirm = [](const QString&) { return true; };
    QVERIFY(FRig->Start([&](TfrmMain& window) { window.OpenAtStart(file); }));

    QVERIFY(Press(Qt::Key_Delete));
    QVERIFY(!QFileInfo::exists(file));
    QVERIFY(Navigate(folder));
    QVERIFY(Press(Qt::Key_Delete));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!Listed(folder) && !Listed(file));
    QCOMPARE(InTrash(QStringLiteral("shirt")).size(), 2);
    QCOMPARE(InTrash(QStringLiteral("Sets")).size(), 2);

    // The newest first: the folder, whole, then the file.
    for (const QString& item : {folder, file}) {
        QVERIFY(Press(Qt::Key_Z, Qt::ControlModifier));
        QVERIFY2(QFileInfo::exists(item), qPrintable(item));
        QVERIFY2(Listed(item), qPrintable(item));
        QVERIFY(Navigate(item));
        QCOMPARE(FRig->Window().Tree().SelectedPath(), item);
        const QString name = QFileInfo(item).fileName();
        const auto* tree = FRig->Control<QTreeView>("treeFiles");
        QCOMPARE(TTreeModel::NodeOf(tree->currentIndex())->Text, name);
        QVERIFY2(InTrash(name).isEmpty(), qPrintable(InTrash(name).join(u' ')));
    }
    QCOMPARE(ReadFile(folder + QStringLiteral("/Deep/chair.package")), ChairPackage(2));
    QCOMPARE(ReadFile(file), ChairPackage(1));
}

QTEST_MAIN(TestUndoTrash)
#include "undo_trash_test.moc"
