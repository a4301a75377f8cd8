/*
 * Builds a fixed-height bar of buttons, a caption, a link and a search box, and turns their Qt
 * signals into the widget's own signals. Typing passes through the single-shot timer FFindDelay
 * before findRequested carries the text out. The setters push state in from outside. SetHomePage
 * stores the address and shows or hides the label, while ApplyTexts writes the link itself, so
 * ApplyTexts has to run after SetHomePage for the link to carry the address.
 */
#include "ui/TitleStrip.h"

#include "settings/LocaleTexts.h"
#include "ui/IconSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr int StripHeight = 53;
constexpr int FindWidth = 220;

QToolButton* ToolButton(QWidget* parent, const QString& name, TToolIcon icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(ToolIcon(icon));
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    return button;
}

} // namespace

TTitleStrip::TTitleStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navMain"));
    setFixedHeight(StripHeight);
    setAutoFillBackground(true);
    // The theme's style sheet paints the background and its lines.
    setAttribute(Qt::WA_StyledBackground);

    btnStartMenu = new QToolButton(this);
    btnStartMenu->setObjectName(QStringLiteral("btnStartMenu"));
    btnStartMenu->setIcon(StartButtonIcon(false));
    btnStartMenu->setIconSize(QSize(36, 36));
    btnStartMenu->setFixedSize(44, 44);
    btnStartMenu->setAutoRaise(true);
    // The radius is half the fixed size of 44, which rounds the button into a circle; the two
    // numbers have to change together.
    btnStartMenu->setStyleSheet(QStringLiteral("QToolButton { border-radius: 22px; }"));

    btnTree = ToolButton(this, QStringLiteral("btnTree"), TToolIcon::Tree);
    btnTree->setCheckable(true);
    // Set before the connections below are made, so the initial pressed state sends no
    // treeToggled.
    btnTree->setChecked(true);
    btnBookMarks = ToolButton(this, QStringLiteral("btnBookMarks"), TToolIcon::Bookmarks);
    btnBookMarks->setCheckable(true);
    btnBookMarksList = ToolButton(this, QStringLiteral("btnBookMarksList"), TToolIcon::BookmarksList);
    // The press itself opens the menu, so this button needs no clicked connection.
    btnBookMarksList->setPopupMode(QToolButton::InstantPopup);

    lbCaption = new QLabel(this);
    lbCaption->setObjectName(QStringLiteral("navMainCaption"));
    lbCaption->setAlignment(Qt::AlignCenter);
    QFont font = lbCaption->font();
    // Scales the inherited size instead of fixing one: 10 points become 11.5.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    lbCaption->setFont(font);

    lbHomePage = new QLabel(this);
    lbHomePage->setObjectName(QStringLiteral("lbHomePage"));
    lbHomePage->setTextFormat(Qt::RichText);
    lbHomePage->setOpenExternalLinks(true);
    // Hidden explicitly, so showing the strip does not bring the label up with it; it waits for
    // SetHomePage with a non-empty address.
    lbHomePage->hide();

    edFindInCollection = new QLineEdit(this);
    edFindInCollection->setObjectName(QStringLiteral("edFindInCollection"));
    edFindInCollection->setClearButtonEnabled(true);
    edFindInCollection->setFixedWidth(FindWidth);
    FFindDelay.setSingleShot(true);
    FFindDelay.setInterval(FindDelay);

    btnHelp = ToolButton(this, QStringLiteral("navMainHelp"), TToolIcon::Help);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 6, 2);
    layout->setSpacing(2);
    layout->addWidget(btnStartMenu);
    layout->addSpacing(6);
    layout->addWidget(btnTree);
    layout->addWidget(btnBookMarks);
    layout->addWidget(btnBookMarksList);
    // The only stretching item: the caption takes the spare width and keeps the link, the search
    // box and the help button at the far end.
    layout->addWidget(lbCaption, 1);
    layout->addWidget(lbHomePage);
    layout->addSpacing(6);
    layout->addWidget(edFindInCollection);
    layout->addWidget(btnHelp);

    connect(btnTree, &QToolButton::toggled, this, &TTitleStrip::treeToggled);
    connect(btnBookMarks, &QToolButton::toggled, this, &TTitleStrip::bookmarksToggled);
    connect(btnHelp, &QToolButton::clicked, this, &TTitleStrip::helpClicked);
    // Each key (and the clear button) restarts the delay; the search runs once the typing pauses.
    connect(edFindInCollection, &QLineEdit::textEdited, &FFindDelay, qOverload<>(&QTimer::start));
    // The text is read when the timer fires, not when the key is pressed. With a delay of 250 ms,
    // keys at 0, 100 and 200 ms give a single findRequested at about 450 ms, with the trimmed
    // final text.
    connect(&FFindDelay, &QTimer::timeout, this, [this] { Q_EMIT findRequested(FindText()); });
}

QString TTitleStrip::FindText() const {
    return edFindInCollection->text().trimmed();
}

bool TTitleStrip::FindHasFocus() const {
    return edFindInCollection->hasFocus();
}

void TTitleStrip::FocusFind() {
    edFindInCollection->setFocus(Qt::ShortcutFocusReason);
    edFindInCollection->selectAll();
}

void TTitleStrip::SetCaption(const QString& caption) {
    lbCaption->setText(caption);
}

void TTitleStrip::SetHomePage(const QString& address) {
    FHomePage = address;
    lbHomePage->setVisible(!address.isEmpty());
}

void TTitleStrip::SetBookmarksMenu(QMenu* menu) {
    btnBookMarksList->setMenu(menu);
}

void TTitleStrip::SetStartButtonSeven(bool seven) {
    btnStartMenu->setIcon(StartButtonIcon(seven));
}

void TTitleStrip::SetTreeShown(bool shown) {
    // Without the blocker setChecked would emit toggled, which is connected to treeToggled, and
    // the caller's own change would come back as if the user had made it.
    const QSignalBlocker block(btnTree);
    btnTree->setChecked(shown);
}

void TTitleStrip::SetBookmarksDown(bool down) {
    // Qt emits toggled only when the state really changes, so setting the same state twice sends
    // bookmarksToggled at most once.
    btnBookMarks->setChecked(down);
}

void TTitleStrip::ApplyTexts(const TLocaleTexts& locale) {
    btnTree->setToolTip(locale.LocaleText(QStringLiteral("btnTree.Hint")));
    btnBookMarks->setToolTip(locale.LocaleText(QStringLiteral("btnBookMarks.Hint")));
    btnBookMarksList->setToolTip(locale.LocaleText(QStringLiteral("btnBookMarksList.Hint")));
    btnHelp->setToolTip(locale.LocaleText(QStringLiteral("navMain.HelpBtnHint")));
    lbHomePage->setToolTip(locale.LocaleText(QStringLiteral("lbHomePage.Hint")));
    edFindInCollection->setPlaceholderText(locale.LocaleText(QStringLiteral("edFindInCollection.TextHint")));
    edFindInCollection->setToolTip(locale.LocaleText(QStringLiteral("edFindInCollection.Hint")));
    // Both values go in through one arg call, so a percent sequence inside the address is not
    // mistaken for a place marker. Escaping keeps quotes and angle brackets in either value from
    // breaking the markup.
    lbHomePage->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                            .arg(FHomePage.toHtmlEscaped(),
                                 locale.LocaleText(QStringLiteral("lbHomePage.Caption")).toHtmlEscaped()));
}
