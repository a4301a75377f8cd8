#include "ui/Dialogs.h"

#include "settings/LocaleTexts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

bool AskConfirm(QWidget* parent, const TLocaleTexts& locale, const QString& question) {
    if (TDialogHooks::Confirm)
        return TDialogHooks::Confirm(question);
    QMessageBox box(QMessageBox::Question, locale.LocaleText(QStringLiteral("rsConfirmCaption")), question,
                    QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(locale.LocaleText(QStringLiteral("rsYes")), QMessageBox::YesRole);
    QPushButton* no = box.addButton(locale.LocaleText(QStringLiteral("rsNo")), QMessageBox::NoRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString AskFolder(QWidget* parent) {
    if (TDialogHooks::ExtractFolder)
        return TDialogHooks::ExtractFolder();
    return QFileDialog::getExistingDirectory(parent, {}, {}, QFileDialog::ShowDirsOnly);
}

QString AskSavePackage(QWidget* parent, const QString& proposedName) {
    if (TDialogHooks::PackageFileName)
        return TDialogHooks::PackageFileName(proposedName);
    return QFileDialog::getSaveFileName(parent, {}, proposedName, QStringLiteral("*.package"));
}
