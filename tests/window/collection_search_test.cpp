#include "app/CollectionCheck.h"
#include "resources/ObjectDefinition.h"
#include "ui/Dialogs.h"
#include "ui/TitleStrip.h"

#include "WindowRig.h"

#include "CatalogBuilders.h"
#include "PackageBuilder.h"
#include "ResourceBuilders.h"
#include "TreeFile.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

// The collection in the window: the search box lists what the index holds as the player
// types, and the check's page moves a file to the trash.
class TestCollectionSearch : public TWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void typingListsTheMatchesAndKeepsTheFocus();
    void theFindingsPageTrashesAFileThatUndoBringsBack();

private:
    // A Mods folder below the folder, checked once the window has started there.
    QString StartChecked(const QString& folder);
    QString Script(const char* script) { return FRig->RunScript(QString::fromLatin1(script)); }
};

void TestCollectionSearch::init() {
    QVERIFY(MakeRigAndFiles());
}

void TestCollectionSearch::cleanup() {
    TDialogHooks::Confirm = nullptr;
    DropRigAndFiles();
}

QString TestCollectionSearch::StartChecked(const QString& folder) {
    const QString mods = folder + QStringLiteral("/Mods");
    ObjdFixture sofa;
    sofa.InstanceName = QStringLiteral("Velvet Sofa");
    WriteTreeFile(mods, QStringLiteral("Resource.cfg"), "PackedFile Packages/*.package\n");
    WriteTreeFile(mods, QStringLiteral("Packages/sofa.package"),
                  BuildPackage({{TDBPF2OBJD::ResourceType, 0, 0x50FA, BuildObjectDefinition(sofa)}}));
    WriteTreeFile(mods, QStringLiteral("Packages/set.sims3pack"), "bundle");
    if (!FRig->Start([&](TfrmMain& window) { window.OpenAtStart(mods); }) ||
        !FRig->AndWait([&] { CheckCollection(FRig->Window().App(), mods); }))
        return {};
    return mods;
}

void TestCollectionSearch::typingListsTheMatchesAndKeepsTheFocus() {
    const QString mods = StartChecked(FFiles->path());
    QVERIFY(!mods.isEmpty());
    auto* box = FRig->Control<QLineEdit>("edFindInCollection");
    QVERIFY(box);
    QCOMPARE(box->placeholderText(),
             FRig->Window().App().Locale.LocaleText(QStringLiteral("edFindInCollection.TextHint")));

    QTest::keyClick(&FRig->Window(), Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // One search once the typing pauses, whatever the number of keys.
    QVERIFY(FRig->AndWait([&] { QTest::keyClicks(box, QStringLiteral("VELV")); }));
    QCOMPARE(Script("document.querySelector('.found-name').textContent"), QStringLiteral("Velvet Sofa"));
    QCOMPARE(Script("document.querySelector('.found-what').textContent"),
             FRig->Window().App().Locale.LocaleText(QStringLiteral("Report.WhatObject")));
    QCOMPARE(QApplication::focusWidget(), box);

    QVERIFY(FRig->AndWait([&] { QTest::keyClicks(box, QStringLiteral("x")); }));
    QCOMPARE(Script("document.querySelectorAll('.found-name').length"), QStringLiteral("0"));
    QCOMPARE(QApplication::focusWidget(), box);

    // An empty box shows the tree's selection again.
    QVERIFY(FRig->AndWait([&] {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
    }));
    QCOMPARE(Script("document.querySelector('.kind-badge').dataset.kind"), QStringLiteral("Folder"));
    QCOMPARE(FRig->Window().Tree().SelectedPath(), mods);
    QCOMPARE(QApplication::focusWidget(), box);
}

void TestCollectionSearch::theFindingsPageTrashesAFileThatUndoBringsBack() {
    // Files inside the data home go to its trash, in the same file system.
    const QString mods = StartChecked(FRig->Work().DataHome());
    QVERIFY(!mods.isEmpty());
    const QString bundle = mods + QStringLiteral("/Packages/set.sims3pack");
    QStringList questions;
    TDialogHooks::Confirm = [&](const QString& question) {
        questions << question;
        return true;
    };
    QVERIFY(FRig->AndWait([&] {
        Script("document.querySelector('.finding[data-kind=unloaded] .cmd-trash').click(); 'clicked'");
    }));
    QCOMPARE(questions.size(), 1);
    QVERIFY(!QFileInfo::exists(bundle));
    QCOMPARE(Script("document.querySelectorAll('.finding[data-kind=unloaded]').length"), QStringLiteral("0"));
    QCOMPARE(Script("document.querySelector('.kind-badge').dataset.kind"), QStringLiteral("Collection"));

    QVERIFY(FRig->AndWait([&] { QTest::keyClick(&FRig->Window(), Qt::Key_Z, Qt::ControlModifier); }));
    QCOMPARE(ReadFile(bundle), QByteArray("bundle"));
}

QTEST_MAIN(TestCollectionSearch)
#include "collection_search_test.moc"
