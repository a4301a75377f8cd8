#include "ui/OptionPages.h"

#include "app/Application.h"
#include "base/Exceptions.h"
#include "settings/LocaleList.h"
#include "settings/LocaleTexts.h"
#include "settings/OptionLists.h"
#include "settings/StyleSheets.h"
#include "ui/Dialogs.h"
#include "ui/LanguageFonts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

const QString OptionsSource = QStringLiteral("uMain::TfrmMain.panelOptions");

// How a control shows its locale text.
enum class TTextKind { Plain, Group };

struct TControlText {
    const char* Control;
    const char* Key;
    TTextKind Kind;
};

// Every text of the pages but the tabs, the install choices and the first entry of the
// picture size lists.
constexpr std::array<TControlText, 30> ControlTexts = {{
    {"grpInterfaceOptions", "grpInterfaceOptions.Caption", TTextKind::Group},
    {"lstLocaleLabel", "lstLocale.LabelCaption", TTextKind::Plain},
    {"lstThemeLabel", "lstTheme.LabelCaption", TTextKind::Plain},
    {"lstCSSLabel", "lstCSS.LabelCaption", TTextKind::Plain},
    {"chAutoExpandPanels", "chAutoExpandPanels.Caption", TTextKind::Plain},
    {"grpSizesOverride", "grpSizesOverride.Caption", TTextKind::Group},
    {"lstPackSizeLabel", "lstPackSize.LabelCaption", TTextKind::Plain},
    {"lstS3PkSizeLabel", "lstS3PkSize.LabelCaption", TTextKind::Plain},
    {"lstCASPSizeLabel", "lstCASPSize.LabelCaption", TTextKind::Plain},
    {"lstOBJDSizeLabel", "lstOBJDSize.LabelCaption", TTextKind::Plain},
    {"grpShowOptions", "grpShowOptions.Caption", TTextKind::Group},
    {"chAutoShowFolders", "chAutoShowFolders.Caption", TTextKind::Plain},
    {"chSortByTypes", "chSortByTypes.Caption", TTextKind::Plain},
    {"rgTo", "rgTo.Caption", TTextKind::Group},
    {"rgToItem0", "rgTo.Item0", TTextKind::Plain},
    {"rgToItem1", "rgTo.Item1", TTextKind::Plain},
    {"chUseInstRules", "chUseInstRules.Caption", TTextKind::Plain},
    {"lbWinePrefix", "lbWinePrefix.Caption", TTextKind::Plain},
    {"grpPrintOptions", "grpPrintOptions.Caption", TTextKind::Group},
    {"chPrintToCurrentDir", "chPrintToCurrentDir.Caption", TTextKind::Plain},
    {"grpPrintSize", "grpPrintSize.Caption", TTextKind::Group},
    {"lbWidth", "lbWidth.Caption", TTextKind::Plain},
    {"lbHeight", "lbHeight.Caption", TTextKind::Plain},
    {"lbMarginL", "lbMarginL.Caption", TTextKind::Plain},
    {"lbMarginR", "lbMarginR.Caption", TTextKind::Plain},
    {"lbMarginT", "lbMarginT.Caption", TTextKind::Plain},
    {"lbMarginB", "lbMarginB.Caption", TTextKind::Plain},
    {"edToBrowse", "btnBrowse.Hint", TTextKind::Plain},
    {"edPrintToBrowse", "btnBrowse.Hint", TTextKind::Plain},
    {"edWinePrefixBrowse", "btnBrowse.Hint", TTextKind::Plain},
}};

constexpr int PrintSizeStep = 20;
constexpr int MarginStep = 10;
constexpr int LargestPicture = 16000;

void ShowText(QWidget* control, const QString& text, TTextKind kind) {
    if (auto* group = qobject_cast<QGroupBox*>(control))
        group->setTitle(kind == TTextKind::Group ? u' ' + text + u' ' : text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* tool = qobject_cast<QToolButton*>(control))
        tool->setToolTip(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

QFormLayout* FormOf(QWidget* parent) {
    auto* form = new QFormLayout(parent);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return form;
}

void SetIndex(QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
}

} // namespace

TOptionPages::TOptionPages(TApplication& app, QWidget* parent)
    : QTabWidget(parent), FApp(app), FTarget(app.Options, [&app] { return app.FindGameFolders(); }) {
    setObjectName(QStringLiteral("pagerOptions"));
    setTabPosition(QTabWidget::South);
    setDocumentMode(true);
    addTab(CreateInterfacePage(), QString());
    addTab(CreateInstallPage(), QString());
    addTab(CreatePrintPage(), QString());
    // A narrow report side cuts the pages off on the right instead of squeezing the tree.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Connect();
}

QComboBox* TOptionPages::AddList(QWidget* parent, const char* name, const QStringList& items) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QCheckBox* TOptionPages::AddCheck(QWidget* parent, const char* name) {
    auto* check = new QCheckBox(parent);
    check->setObjectName(QLatin1String(name));
    return check;
}

QSpinBox* TOptionPages::AddNumber(QWidget* parent, const char* name, int step) {
    auto* number = new QSpinBox(parent);
    number->setObjectName(QLatin1String(name));
    number->setSingleStep(step);
    number->setRange(0, LargestPicture);
    number->setKeyboardTracking(false);
    return number;
}

QLabel* TOptionPages::AddLabel(QWidget* parent, const char* name, QWidget* buddy) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

QWidget* TOptionPages::AddFolderEdit(QWidget* parent, QLineEdit*& edit, const char* name) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    edit = new QLineEdit(row);
    edit->setObjectName(QLatin1String(name));
    edit->setClearButtonEnabled(true);
    auto* browse = new QToolButton(row);
    browse->setObjectName(QLatin1String(name) + QStringLiteral("Browse"));
    browse->setText(QStringLiteral("..."));
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    return row;
}

QWidget* TOptionPages::CreateInterfacePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pageInterface"));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    grpInterfaceOptions = new QGroupBox(page);
    grpInterfaceOptions->setObjectName(QStringLiteral("grpInterfaceOptions"));
    QFormLayout* form = FormOf(grpInterfaceOptions);
    lstLocale = AddList(grpInterfaceOptions, "lstLocale", LocaleList());
    lstTheme = AddList(grpInterfaceOptions, "lstTheme", ThemeList());
    lstCSS = AddList(grpInterfaceOptions, "lstCSS", {});
    lstCSS->setEditable(true);
    lstCSS->setMinimumContentsLength(12);
    lstCSS->setInsertPolicy(QComboBox::NoInsert);
    lstCSS->setCompleter(nullptr);
    chAutoExpandPanels = AddCheck(grpInterfaceOptions, "chAutoExpandPanels");
    form->addRow(AddLabel(grpInterfaceOptions, "lstLocaleLabel", lstLocale), lstLocale);
    lbLocaleFont = new QLabel(grpInterfaceOptions);
    lbLocaleFont->setObjectName(QStringLiteral("lbLocaleFont"));
    lbLocaleFont->setWordWrap(true);
    form->addRow(static_cast<QWidget*>(nullptr), lbLocaleFont);
    form->addRow(AddLabel(grpInterfaceOptions, "lstThemeLabel", lstTheme), lstTheme);
    form->addRow(AddLabel(grpInterfaceOptions, "lstCSSLabel", lstCSS), lstCSS);
    form->addRow(chAutoExpandPanels);

    grpShowOptions = new QGroupBox(page);
    grpShowOptions->setObjectName(QStringLiteral("grpShowOptions"));
    auto* show = new QVBoxLayout(grpShowOptions);
    show->setContentsMargins(6, 4, 6, 4);
    show->setSpacing(3);
    chAutoShowFolders = AddCheck(grpShowOptions, "chAutoShowFolders");
    chSortByTypes = AddCheck(grpShowOptions, "chSortByTypes");
    show->addWidget(chAutoShowFolders);
    show->addWidget(chSortByTypes);

    grpSizesOverride = new QGroupBox(page);
    grpSizesOverride->setObjectName(QStringLiteral("grpSizesOverride"));
    form = FormOf(grpSizesOverride);
    lstPackSize = AddList(grpSizesOverride, "lstPackSize", PictureSizeList());
    lstS3PkSize = AddList(grpSizesOverride, "lstS3PkSize", PictureSizeList());
    lstCASPSize = AddList(grpSizesOverride, "lstCASPSize", PictureSizeList());
    lstOBJDSize = AddList(grpSizesOverride, "lstOBJDSize", ObjectPictureSizeList());
    form->addRow(AddLabel(grpSizesOverride, "lstPackSizeLabel", lstPackSize), lstPackSize);
    form->addRow(AddLabel(grpSizesOverride, "lstS3PkSizeLabel", lstS3PkSize), lstS3PkSize);
    form->addRow(AddLabel(grpSizesOverride, "lstCASPSizeLabel", lstCASPSize), lstCASPSize);
    form->addRow(AddLabel(grpSizesOverride, "lstOBJDSizeLabel", lstOBJDSize), lstOBJDSize);

    auto* left = new QVBoxLayout;
    left->addWidget(grpInterfaceOptions);
    left->addWidget(grpShowOptions);
    auto* right = new QVBoxLayout;
    right->addWidget(grpSizesOverride);
    right->addStretch(1);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    return page;
}

QWidget* TOptionPages::CreateInstallPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pageInstall"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    rgTo = new QGroupBox(page);
    rgTo->setObjectName(QStringLiteral("rgTo"));
    auto* target = new QVBoxLayout(rgTo);
    rgToItem0 = new QRadioButton(rgTo);
    rgToItem0->setObjectName(QStringLiteral("rgToItem0"));
    rgToItem1 = new QRadioButton(rgTo);
    rgToItem1->setObjectName(QStringLiteral("rgToItem1"));
    FTargetButtons = new QButtonGroup(this);
    FTargetButtons->addButton(rgToItem0, 0);
    FTargetButtons->addButton(rgToItem1, 1);
    target->addWidget(rgToItem0);
    target->addWidget(rgToItem1);
    target->addWidget(AddFolderEdit(rgTo, edTo, "edTo"));
    lbTargetNote = new QLabel(rgTo);
    lbTargetNote->setObjectName(QStringLiteral("lbTargetNote"));
    lbTargetNote->setWordWrap(true);
    lbTargetNote->setTextFormat(Qt::RichText);
    lbTargetNote->hide();
    target->addWidget(lbTargetNote);

    chUseInstRules = AddCheck(page, "chUseInstRules");
    QWidget* prefix = AddFolderEdit(page, edWinePrefix, "edWinePrefix");
    layout->addWidget(rgTo);
    layout->addWidget(chUseInstRules);
    layout->addWidget(AddLabel(page, "lbWinePrefix", edWinePrefix));
    layout->addWidget(prefix);
    layout->addStretch(1);
    return page;
}

QWidget* TOptionPages::CreatePrintPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("pagePrint"));
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    grpPrintOptions = new QGroupBox(page);
    grpPrintOptions->setObjectName(QStringLiteral("grpPrintOptions"));
    auto* where = new QVBoxLayout(grpPrintOptions);
    chPrintToCurrentDir = AddCheck(grpPrintOptions, "chPrintToCurrentDir");
    where->addWidget(chPrintToCurrentDir);
    where->addWidget(AddFolderEdit(grpPrintOptions, edPrintTo, "edPrintTo"));
    where->addStretch(1);

    grpPrintSize = new QGroupBox(page);
    grpPrintSize->setObjectName(QStringLiteral("grpPrintSize"));
    auto* size = new QGridLayout(grpPrintSize);
    size->setContentsMargins(6, 4, 6, 4);
    size->setVerticalSpacing(3);
    edWidth = AddNumber(grpPrintSize, "edWidth", PrintSizeStep);
    edHeight = AddNumber(grpPrintSize, "edHeight", PrintSizeStep);
    edWidth->setMinimum(1);
    edHeight->setMinimum(1);
    edMarginL = AddNumber(grpPrintSize, "edMarginL", MarginStep);
    edMarginR = AddNumber(grpPrintSize, "edMarginR", MarginStep);
    edMarginT = AddNumber(grpPrintSize, "edMarginT", MarginStep);
    edMarginB = AddNumber(grpPrintSize, "edMarginB", MarginStep);
    const std::array<std::pair<const char*, QSpinBox*>, 6> numbers = {{
        {"lbWidth", edWidth},
        {"lbHeight", edHeight},
        {"lbMarginL", edMarginL},
        {"lbMarginR", edMarginR},
        {"lbMarginT", edMarginT},
        {"lbMarginB", edMarginB},
    }};
    // Two to a row: the size, the side margins, the top and bottom margins.
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int row = int(i / 2);
        const int column = int(i % 2) * 2;
        size->addWidget(AddLabel(grpPrintSize, numbers[i].first, numbers[i].second), row, column);
        size->addWidget(numbers[i].second, row, column + 1);
    }
    size->setRowStretch(int(numbers.size() / 2), 1);

    layout->addWidget(grpPrintOptions, 1);
    layout->addWidget(grpPrintSize, 1);
    return page;
}

void TOptionPages::Connect() {
    for (QComboBox* list : {lstLocale, lstPackSize, lstS3PkSize, lstCASPSize, lstOBJDSize})
        connect(list, &QComboBox::currentIndexChanged, this, &TOptionPages::LocaleListChange);
    connect(lstTheme, &QComboBox::currentIndexChanged, this, &TOptionPages::ThemeChange);
    connect(lstCSS, &QComboBox::editTextChanged, this, &TOptionPages::CSSTyped);
    connect(lstCSS->lineEdit(), &QLineEdit::editingFinished, this, &TOptionPages::CSSDone);
    connect(lstCSS, &QComboBox::activated, this, &TOptionPages::CSSDone);
    connect(chAutoExpandPanels, &QCheckBox::toggled, this, [this](bool on) {
        if (FFilling)
            return;
        Store([&] { FApp.Options.SetAutoExpandPanels(on); });
        Q_EMIT autoExpandChanged(on);
    });
    connect(chAutoShowFolders, &QCheckBox::toggled, this, [this](bool on) {
        if (FFilling)
            return;
        FApp.Report.ShowFolderContents = on;
        Store([&] { FApp.Options.SetAutoShowFolders(on); });
        Q_EMIT reportOptionsChanged();
    });
    connect(chSortByTypes, &QCheckBox::toggled, this, [this](bool on) {
        if (FFilling)
            return;
        Store([&] { FApp.Options.SetSortByTypes(on); });
        Q_EMIT sortByTypesChanged();
    });
    connect(FTargetButtons, &QButtonGroup::idClicked, this, &TOptionPages::TargetChoice);
    connect(edTo, &QLineEdit::textChanged, this, &TOptionPages::TargetTextChange);
    connect(lbTargetNote, &QLabel::linkActivated, this, [this] {
        TargetChoice(int(TModsTarget::Docs));
        Q_EMIT reportOptionsChanged();
    });
    connect(findChild<QToolButton*>(QStringLiteral("edToBrowse")), &QToolButton::clicked, this,
            &TOptionPages::BrowseTarget);
    connect(edWinePrefix, &QLineEdit::textChanged, this, &TOptionPages::WinePrefixChange);
    connect(findChild<QToolButton*>(QStringLiteral("edWinePrefixBrowse")), &QToolButton::clicked, this,
            [this] {
                const QString folder = AskFolder(this, edWinePrefix->text());
                if (!folder.isEmpty())
                    edWinePrefix->setText(folder);
            });
    connect(chUseInstRules, &QCheckBox::toggled, this, [this](bool on) {
        if (!FFilling)
            Store([&] { FApp.Options.SetUseInstRules(on); });
    });
    connect(chPrintToCurrentDir, &QCheckBox::toggled, this, &TOptionPages::PrintToCurrentDirClick);
    connect(edPrintTo, &QLineEdit::textChanged, this, &TOptionPages::PrintOptionsChange);
    connect(findChild<QToolButton*>(QStringLiteral("edPrintToBrowse")), &QToolButton::clicked, this,
            &TOptionPages::BrowsePrintFolder);
    for (QSpinBox* number : {edWidth, edHeight, edMarginL, edMarginR, edMarginT, edMarginB})
        connect(number, &QSpinBox::valueChanged, this, &TOptionPages::PrintOptionsChange);
}

void TOptionPages::Load(const QStringList& styleSheets) {
    FFilling = true;
    const TOptions& options = FApp.Options.Values();
    const TLocaleChoice& choice = options.LocaleChoice;
    SetIndex(lstLocale, choice.Locale);
    SetIndex(lstPackSize, choice.PackOverSize);
    SetIndex(lstS3PkSize, choice.S3PkOverSize);
    SetIndex(lstCASPSize, choice.CASPOverSize);
    SetIndex(lstOBJDSize, choice.OBJDOverSize);
    chAutoShowFolders->setChecked(options.AutoShowFolders);
    edWinePrefix->setText(options.WinePrefix);
    FTarget.Load();
    FFramework = FApp.SearchForGame().Framework;
    edTo->setText(FTarget.Text());
    ShowTargetChoice();
    SetIndex(lstTheme, options.Theme);
    lstCSS->clear();
    lstCSS->addItems(styleSheets);
    // A stored name without its file still shows; only a change checks the file.
    ShowCSS(options.CSS);
    chAutoExpandPanels->setChecked(options.AutoExpandPanels);
    chSortByTypes->setChecked(options.SortByTypes);
    chUseInstRules->setChecked(options.UseInstRules);
    const TPrintOptions& print = options.Print;
    chPrintToCurrentDir->setChecked(print.PrintToCurrentDir);
    edPrintTo->setText(print.PrintTo);
    edPrintTo->setEnabled(!print.PrintToCurrentDir);
    findChild<QToolButton*>(QStringLiteral("edPrintToBrowse"))->setEnabled(!print.PrintToCurrentDir);
    edWidth->setValue(print.Width);
    edHeight->setValue(print.Height);
    edMarginL->setValue(print.MarginL);
    edMarginR->setValue(print.MarginR);
    edMarginT->setValue(print.MarginT);
    edMarginB->setValue(print.MarginB);
    FFilling = false;
}

void TOptionPages::ApplyTexts(const TLocaleTexts& locale) {
    const bool filling = FFilling;
    FFilling = true;
    setTabText(0, locale.LocaleText(QStringLiteral("pagerOptions.Page0")));
    setTabText(1, locale.LocaleText(QStringLiteral("pagerOptions.Page1")));
    setTabText(2, locale.LocaleText(QStringLiteral("pagerOptions.Page2")));
    for (const TControlText& text : ControlTexts)
        if (auto* control = findChild<QWidget*>(QLatin1String(text.Control)))
            ShowText(control, locale.LocaleText(QLatin1String(text.Key)), text.Kind);
    lbTargetNote->setText(locale.LocaleText(QStringLiteral("rsTargetNotLoaded")).toHtmlEscaped() +
                          QStringLiteral(" <a href=\"docs\">") +
                          locale.LocaleText(QStringLiteral("Report.UseUserMods")).toHtmlEscaped() +
                          QStringLiteral("</a>"));
    const QString automatic = locale.LocaleText(QStringLiteral("lstSizesOverride.Default"));
    for (QComboBox* list : {lstPackSize, lstS3PkSize, lstCASPSize, lstOBJDSize})
        list->setItemText(0, automatic);
    ShowFontNote();
    FFilling = filling;
}

void TOptionPages::ShowFontNote() {
    const int locale = lstLocale->currentIndex();
    const bool missing = !HasFontFor(locale);
    if (missing) {
        // In English: the chosen language's own letters are the ones that cannot be drawn.
        TLocaleTexts english;
        english.LoadLocale(EnglishLocale);
        lbLocaleFont->setText(english.LocaleText(QStringLiteral("lstLocale.NoFont"))
                                  .replace(QStringLiteral("%s"), FontPackageFor(locale)));
    }
    auto* form = qobject_cast<QFormLayout*>(grpInterfaceOptions->layout());
    form->setRowVisible(lbLocaleFont, missing);
}

TLocaleChoice TOptionPages::LocaleChoice() const {
    TLocaleChoice choice;
    choice.Locale = lstLocale->currentIndex();
    choice.CASPOverSize = lstCASPSize->currentIndex();
    choice.OBJDOverSize = lstOBJDSize->currentIndex();
    choice.PackOverSize = lstPackSize->currentIndex();
    choice.S3PkOverSize = lstS3PkSize->currentIndex();
    return choice;
}

void TOptionPages::Store(const std::function<void()>& write) {
    try {
        write();
    } catch (const Exception& error) {
        FApp.OperationLog.LogError(OptionsSource, error);
        FApp.OperationLog.LogShow();
    }
}

void TOptionPages::LocaleListChange() {
    if (!FFilling)
        Q_EMIT localeChoiceChanged(LocaleChoice());
}

void TOptionPages::ThemeChange(int index) {
    if (FFilling)
        return;
    Store([&] { FApp.Options.SetTheme(index); });
    Q_EMIT themeChanged(index);
}

void TOptionPages::CSSTyped(const QString& text) {
    // A name is taken once it names a style sheet; the field keeps what is typed meanwhile.
    if (!FFilling && HasStyleSheet(text))
        StoreCSS(text);
}

void TOptionPages::CSSDone() {
    if (!FFilling)
        StoreCSS(lstCSS->currentText());
}

void TOptionPages::StoreCSS(const QString& name) {
    if (name == FApp.Options.Values().CSS)
        return;
    QString kept = name;
    Store([&] { kept = FApp.Options.SetCSS(name); });
    if (kept != name) {
        FFilling = true;
        ShowCSS(kept);
        FFilling = false;
    }
    Q_EMIT reportOptionsChanged();
}

void TOptionPages::ShowCSS(const QString& name) {
    lstCSS->setCurrentIndex(lstCSS->findText(name));
    lstCSS->setEditText(name);
}

void TOptionPages::TargetChoice(int choice) {
    // The game may have been installed or found since the options were read.
    FFramework = FApp.SearchForGame().Framework;
    Store([&] { FTarget.Choose(choice); });
    FFilling = true;
    edTo->setText(FTarget.Text());
    FFilling = false;
    ShowTargetChoice();
}

void TOptionPages::TargetTextChange(const QString& text) {
    if (FFilling)
        return;
    Store([&] { FTarget.TextChanged(text); });
    ShowTargetChoice();
}

void TOptionPages::WinePrefixChange(const QString& text) {
    if (FFilling)
        return;
    Store([&] { FApp.Options.SetWinePrefix(text); });
    // The game's folders the install target shows come from the prefix.
    if (FTarget.Choice() >= 0)
        TargetChoice(FTarget.Choice());
}

void TOptionPages::ShowTargetChoice() {
    // An exclusive group cannot show no choice.
    FTargetButtons->setExclusive(false);
    rgToItem0->setChecked(FTarget.Choice() == 0);
    rgToItem1->setChecked(FTarget.Choice() == 1);
    FTargetButtons->setExclusive(true);
    lbTargetNote->setVisible(FTarget.Choice() == int(TModsTarget::Game) &&
                             FFramework == TModsFramework::UserFolder);
}

void TOptionPages::BrowseTarget() {
    const QString folder = AskFolder(this, edTo->text());
    if (!folder.isEmpty())
        edTo->setText(folder);
}

void TOptionPages::PrintToCurrentDirClick(bool on) {
    edPrintTo->setEnabled(!on);
    findChild<QToolButton*>(QStringLiteral("edPrintToBrowse"))->setEnabled(!on);
    if (FFilling)
        return;
    if (on) {
        FFilling = true;
        edPrintTo->clear();
        FFilling = false;
    }
    Store([&] { FApp.Options.SetPrintToCurrentDir(on); });
}

void TOptionPages::PrintOptionsChange() {
    if (FFilling)
        return;
    TPrintOptions print = FApp.Options.Values().Print;
    print.PrintTo = edPrintTo->text();
    print.Width = edWidth->value();
    print.Height = edHeight->value();
    print.MarginL = edMarginL->value();
    print.MarginR = edMarginR->value();
    print.MarginT = edMarginT->value();
    print.MarginB = edMarginB->value();
    Store([&] { FApp.Options.SetPrintOptions(print); });
}

void TOptionPages::BrowsePrintFolder() {
    const QString folder = AskFolder(this, edPrintTo->text());
    if (!folder.isEmpty())
        edPrintTo->setText(folder);
}
