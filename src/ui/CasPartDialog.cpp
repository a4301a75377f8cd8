#include "ui/CasPartDialog.h"

#include "app/Application.h"
#include "base/Exceptions.h"
#include "editor/CasPartEditor.h"
#include "install/PlayersFiles.h"
#include "journal/JournalOperation.h"
#include "settings/LocaleTexts.h"
#include "ui/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <optional>

namespace {

struct TPage {
    TCasPartWord Word;
    const char* Name;
    const char* BoxPrefix;
};

constexpr std::array<TPage, 3> Pages = {{
    {TCasPartWord::Type, "pageType", "chType"},
    {TCasPartWord::AgeGender, "pageAGF", "chAGF"},
    {TCasPartWord::Category, "pageCatF", "chCatF"},
}};

// Box i stands in column i / 8, row i % 8: four columns of eight.
constexpr int BoxRows = 8;

QString Caption(const QString& name) {
    return name + QStringLiteral(".Caption");
}

// The text of the key, or nothing when the locale lacks it.
std::optional<QString> TextOf(const TLocaleTexts& locale, const QString& key) {
    QString text = locale.LocaleText(key);
    if (text.compare(key, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return text;
}

} // namespace

TCasPartDialog::TCasPartDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmEditor"));
    setModal(true);

    pagerCASP = new QTabWidget(this);
    pagerCASP->setObjectName(QStringLiteral("pagerCASP"));
    for (const TPage& page : Pages)
        pagerCASP->addTab(AddPage(page.Word, page.Name), QLatin1String(page.Name));

    // Ctrl+Tab turns the pages wherever the focus is.
    const auto turn = [this](int step) {
        const int count = pagerCASP->count();
        pagerCASP->setCurrentIndex((pagerCASP->currentIndex() + step + count) % count);
    };
    connect(new QShortcut(QKeySequence::NextChild, this), &QShortcut::activated, this, [turn] { turn(1); });
    connect(new QShortcut(QKeySequence::PreviousChild, this), &QShortcut::activated, this,
            [turn] { turn(-1); });

    // Enter presses OK, Esc cancels.
    btnOk = new QPushButton(QStringLiteral("btnOk"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("btnCancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pagerCASP);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TCasPartDialog::AddPage(TCasPartWord word, const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    // The part type goes above the type page's boxes, first as the user tabs through.
    if (word == TCasPartWord::Type) {
        lstPartTypeLabel = new QLabel(page);
        lstPartTypeLabel->setObjectName(QStringLiteral("lstPartTypeLabel"));
        lstPartType = new QComboBox(page);
        lstPartType->setObjectName(QStringLiteral("lstPartType"));
        lstPartType->setMinimumWidth(180);
        lstPartTypeLabel->setBuddy(lstPartType);
        auto* partType = new QHBoxLayout;
        partType->addWidget(lstPartTypeLabel);
        partType->addWidget(lstPartType);
        partType->addStretch();
        layout->addLayout(partType);
        layout->addSpacing(6);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(4);
    const char* prefix = Pages[static_cast<int>(word)].BoxPrefix;
    TBoxes& boxes = BoxesOf(word);
    for (int bit = 0; bit < TCasPartFlags::BitCount; ++bit) {
        const QString boxName =
            QLatin1String(prefix) + QStringLiteral("%1").arg(bit, 2, 10, QLatin1Char('0'));
        auto* box = new QCheckBox(boxName, page);
        box->setObjectName(boxName);
        grid->addWidget(box, bit % BoxRows, bit / BoxRows, Qt::AlignTop);
        boxes[static_cast<std::size_t>(bit)] = box;
    }
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

TCasPartDialog::TBoxes& TCasPartDialog::BoxesOf(TCasPartWord word) {
    return FBoxes[static_cast<std::size_t>(word)];
}

const TCasPartDialog::TBoxes& TCasPartDialog::BoxesOf(TCasPartWord word) const {
    return FBoxes[static_cast<std::size_t>(word)];
}

QCheckBox* TCasPartDialog::Box(TCasPartWord word, int bit) const {
    if (bit < 0 || bit >= TCasPartFlags::BitCount)
        return nullptr;
    return BoxesOf(word)[static_cast<std::size_t>(bit)];
}

void TCasPartDialog::Translate(const TLocaleTexts& locale) {
    for (int i = 0; i < pagerCASP->count(); ++i)
        pagerCASP->setTabText(i, locale.LocaleText(Caption(pagerCASP->widget(i)->objectName())));
    btnOk->setText(locale.LocaleText(QStringLiteral("btnOk.Caption")));
    btnCancel->setText(locale.LocaleText(QStringLiteral("btnCancel.Caption")));
    for (const TBoxes& boxes : FBoxes) {
        for (QCheckBox* box : boxes) {
            const std::optional<QString> text = TextOf(locale, Caption(box->objectName()));
            box->setText(text.value_or(box->objectName()));
            box->setHidden(!text);
        }
    }
    lstPartTypeLabel->setText(locale.LocaleText(QStringLiteral("lstPartType.LabelCaption")));
    lstPartType->clear();
    for (int i = 0; i < TCasPartFlags::PartTypeNames; ++i) {
        const std::optional<QString> name =
            TextOf(locale, QStringLiteral("lstPartType.Item%1").arg(i, 2, 10, QLatin1Char('0')));
        if (!name)
            break;
        lstPartType->addItem(*name);
    }
    lstPartType->setCurrentIndex(lstPartType->count() > 0 ? 0 : -1);
    pagerCASP->setCurrentIndex(0);
}

void TCasPartDialog::ShowFlags(const TCasPartFlags& flags) {
    FShown = flags;
    for (const TPage& page : Pages) {
        for (int bit = 0; bit < TCasPartFlags::BitCount; ++bit)
            Box(page.Word, bit)->setChecked(flags.Bit(page.Word, bit));
    }
    lstPartType->setCurrentIndex(
        flags.PartType < static_cast<quint32>(lstPartType->count()) ? static_cast<int>(flags.PartType) : -1);
}

TCasPartFlags TCasPartDialog::Flags() const {
    TCasPartFlags flags = FShown;
    for (const TPage& page : Pages) {
        for (int bit = 0; bit < TCasPartFlags::BitCount; ++bit)
            flags.SetBit(page.Word, bit, Box(page.Word, bit)->isChecked());
    }
    if (lstPartType->currentIndex() >= 0)
        flags.PartType = static_cast<quint32>(lstPartType->currentIndex());
    return flags;
}

void EditCasPart(QWidget* parent, TApplication& app, const QString& fileName) {
    try {
        CheckPlayersFile(fileName, app.WorkFolderPath);
    } catch (const Exception& error) {
        app.OperationLog.LogError(QStringLiteral("uEditor::Show"), error);
        return;
    }
    TCasPartEditor editor(app.DBPF2Decoder, app.OperationLog);
    if (!editor.Load(fileName)) {
        editor.Cancel();
        return;
    }
    TCasPartDialog dialog(parent);
    dialog.setWindowTitle(app.OperationLog.Texts.rsEditing + QStringLiteral(" - ") +
                          QFileInfo(fileName).fileName());
    dialog.Translate(app.Locale);
    dialog.ShowFlags(editor.Flags);
    const bool ok = TDialogHooks::CasPartEditor ? TDialogHooks::CasPartEditor(dialog)
                                                : dialog.exec() == QDialog::Accepted;
    if (!ok) {
        editor.Cancel();
        return;
    }
    editor.Flags = dialog.Flags();
    TJournalOperation journal(app.WorkFolderPath + QStringLiteral("journal/"), QStringLiteral("edit"));
    editor.SetJournal(&journal);
    editor.Save();
    try {
        journal.Commit();
    } catch (const Exception& error) {
        app.OperationLog.LogError(QStringLiteral("uEditor::OkClick"), error);
    }
}
