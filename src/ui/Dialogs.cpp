#include "ui/Dialogs.h"

#include "settings/LocaleTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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

namespace {

// Qt's own folder dialog, which has a button for a new folder; a name typed that is not a
// folder yet is made before the dialog accepts it.
class TFolderDialog : public QFileDialog {
public:
    TFolderDialog(QWidget* parent, const QString& startFolder) : QFileDialog(parent, {}, startFolder) {
        setFileMode(QFileDialog::Directory);
        setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptOpen);
    }

    void accept() override {
        const QString typed = selectedFiles().value(0);
        if (!typed.isEmpty() && !QFileInfo::exists(typed))
            QDir().mkpath(typed);
        QFileDialog::accept();
    }
};

} // namespace

QString AskFolder(QWidget* parent, const QString& startFolder) {
    if (TDialogHooks::ExtractFolder)
        return TDialogHooks::ExtractFolder(startFolder);
    TFolderDialog dialog(parent, startFolder);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString AskSavePackage(QWidget* parent, const QString& proposedName) {
    if (TDialogHooks::PackageFileName)
        return TDialogHooks::PackageFileName(proposedName);
    return QFileDialog::getSaveFileName(parent, {}, proposedName, QStringLiteral("*.package"));
}
