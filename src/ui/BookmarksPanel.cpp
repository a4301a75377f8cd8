#include "ui/BookmarksPanel.h"

#include "settings/Bookmarks.h"
#include "settings/LocaleTexts.h"
#include "settings/SettingsList.h"
#include "ui/HtmlPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

constexpr int CaptionHeight = 24;
constexpr int CaptionImage = 8;
// Rows shown before the grid scrolls: the report keeps its room.
constexpr int ShownRows = 8;
const QString HeaderIndent = QStringLiteral("   ");

// Drops, as they are typed or pasted, the characters the bookmark file cannot keep.
class THoldableValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        if (!TSiCfgList::CanHold(input)) {
            const QString before = TSiCfgList::Holdable(input.left(pos));
            input = before + TSiCfgList::Holdable(input.mid(pos));
            pos = int(before.size());
        }
        return Acceptable;
    }
};

class TBookmarkCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new THoldableValidator(line));
        return editor;
    }
};

bool IsClearKey(const QKeyEvent* key) {
    return key->modifiers() == Qt::NoModifier &&
           (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace);
}

} // namespace

TBookmarksPanel::TBookmarksPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("panelBookmarks"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    FCaption = NewCaptionPanel(this, QStringLiteral("panelBookmarksCaption"), CaptionHeight);

    FClose = new QToolButton(this);
    FClose->setObjectName(QStringLiteral("panelBookmarksClose"));
    FClose->setAutoRaise(true);
    FClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    FClose->setIconSize(QSize(12, 12));
    FClose->setFixedSize(CaptionHeight - 2, CaptionHeight - 2);

    gridBookmarks = new QTableWidget(TBookmarks::SlotCount, 2, this);
    gridBookmarks->setObjectName(QStringLiteral("gridBookmarks"));
    gridBookmarks->setItemDelegate(new TBookmarkCellDelegate(gridBookmarks));
    gridBookmarks->setSelectionMode(QAbstractItemView::SingleSelection);
    gridBookmarks->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // Tab leaves the grid; the arrows move between its cells.
    gridBookmarks->setTabKeyNavigation(false);
    gridBookmarks->setWordWrap(false);
    gridBookmarks->verticalHeader()->hide();
    gridBookmarks->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridBookmarks->verticalHeader()->setMinimumSectionSize(RowHeight);
    gridBookmarks->verticalHeader()->setDefaultSectionSize(RowHeight);
    QHeaderView* header = gridBookmarks->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setFixedHeight(RowHeight);
    gridBookmarks->setColumnWidth(0, NameWidth);
    gridBookmarks->setColumnWidth(1, FolderWidth);
    gridBookmarks->setFixedHeight(RowHeight * (ShownRows + 1) + 2 * gridBookmarks->frameWidth());
    // More rows than shown: the scroll bar is always there, and the folder column ends
    // beside it.
    gridBookmarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gridBookmarks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int row = 0; row < TBookmarks::SlotCount; ++row)
        for (int column = 0; column < 2; ++column)
            gridBookmarks->setItem(row, column, new QTableWidgetItem);
    gridBookmarks->installEventFilter(this);
    setFocusProxy(gridBookmarks);
    setTabOrder(gridBookmarks, FClose);

    auto* captionRow = new QHBoxLayout;
    captionRow->setContentsMargins(0, 0, 2, 0);
    captionRow->setSpacing(0);
    captionRow->addWidget(FCaption, 1);
    captionRow->addWidget(FClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(captionRow);
    layout->addWidget(gridBookmarks);

    connect(FClose, &QToolButton::clicked, this, &TBookmarksPanel::closeClicked);
    connect(gridBookmarks, &QTableWidget::itemChanged, this, &TBookmarksPanel::gridBookmarksCellEdited);
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (column == 0)
            FitFolderColumn();
    });
    hide();
}

void TBookmarksPanel::SetBookmarks(TBookmarks* bookmarks) {
    FBookmarks = bookmarks;
    ShowBookmarks();
}

void TBookmarksPanel::ApplyTexts(const TLocaleTexts& locale) {
    FCaption->ShowHtml(
        PanelCaption(CaptionImage, locale.LocaleText(QStringLiteral("panelBookmarks.Caption"))));
    gridBookmarks->setHorizontalHeaderLabels(
        {HeaderIndent + locale.LocaleText(QStringLiteral("panelBookmarks.ColCaption0")),
         HeaderIndent + locale.LocaleText(QStringLiteral("panelBookmarks.ColCaption1"))});
}

void TBookmarksPanel::ShowBookmarks() {
    if (!FBookmarks)
        return;
    const QSignalBlocker block(gridBookmarks);
    for (int row = 0; row < TBookmarks::SlotCount; ++row) {
        gridBookmarks->item(row, 0)->setText(FBookmarks->Slots[row].Name);
        gridBookmarks->item(row, 1)->setText(FBookmarks->Slots[row].Folder);
    }
}

void TBookmarksPanel::gridBookmarksCellEdited(QTableWidgetItem* item) {
    if (!FBookmarks)
        return;
    const QString text = TSiCfgList::Holdable(item->text());
    if (text != item->text()) {
        const QSignalBlocker block(gridBookmarks);
        item->setText(text);
    }
    TBookmark& slot = FBookmarks->Slots[item->row()];
    (item->column() == 0 ? slot.Name : slot.Folder) = text;
    Q_EMIT bookmarksEdited();
}

void TBookmarksPanel::FitFolderColumn() {
    const int width = gridBookmarks->width() - gridBookmarks->columnWidth(0) - FolderMargin -
                      gridBookmarks->verticalScrollBar()->sizeHint().width();
    gridBookmarks->setColumnWidth(1,
                                  std::max(width, gridBookmarks->horizontalHeader()->minimumSectionSize()));
}

bool TBookmarksPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridBookmarks) {
        switch (event->type()) {
        case QEvent::Resize:
            FitFolderColumn();
            break;
        case QEvent::ShortcutOverride:
            // Delete and Backspace clear the cell here, whatever the window binds them to.
            if (IsClearKey(static_cast<QKeyEvent*>(event)))
                event->accept();
            break;
        case QEvent::KeyPress:
            if (IsClearKey(static_cast<QKeyEvent*>(event))) {
                if (QTableWidgetItem* item = gridBookmarks->currentItem())
                    item->setText(QString());
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
