/*
 * Writes the state of a window's named controls as an indented JSON array, one object per widget
 * or action. DescribeControls collects the window and all its descendants, drops those that Named
 * rejects, and passes the rest to DescribeWidget or DescribeAction. Both fill the entry that
 * already holds the name and class. The state is only read, so the result is a snapshot of the
 * moment of the call.
 */
#include "ui/WidgetDump.h"

#include "ui/TabStrip.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {

// Shared form for lists, pages, tabs and tables. The current value is a zero-based position in
// items; Qt's own widgets give -1 when nothing is current.
void SetItems(QJsonObject& entry, const QStringList& items, int current) {
    entry.insert(QStringLiteral("items"), QJsonArray::fromStringList(items));
    entry.insert(QStringLiteral("current"), current);
}

// A row of a table: its cells joined by tabs.
QStringList TableRows(const QTableWidget& table) {
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column) {
            const QTableWidgetItem* item = table.item(row, column);
            // A cell that was never filled has no item. It still adds an empty string, so later
            // cells keep their column: "a", nothing and "b" give "a", two tabs and "b".
            cells << (item ? item->text() : QString());
        }
        rows << cells.join(u'\t');
    }
    return rows;
}

void DescribeWidget(QJsonObject& entry, const QWidget& widget) {
    // isVisible is false also when a parent is hidden, so controls on a page that is not showing
    // are reported as not visible.
    entry.insert(QStringLiteral("visible"), widget.isVisible());
    entry.insert(QStringLiteral("enabled"), widget.isEnabled());
    QString text;
    // Comes before the class checks: a top-level widget is described by its title, whatever its
    // class. The first matching branch wins, and a widget of another kind gets just the common
    // fields.
    if (widget.isWindow()) {
        text = widget.windowTitle();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        text = button->text();
        if (button->isCheckable())
            entry.insert(QStringLiteral("checked"), button->isChecked());
    } else if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        text = label->text();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
        text = edit->text();
    } else if (const auto* number = qobject_cast<const QSpinBox*>(&widget)) {
        text = QString::number(number->value());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        text = group->title();
    } else if (const auto* document = qobject_cast<const QTextEdit*>(&widget)) {
        text = document->toPlainText();
    } else if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
        text = list->currentText();
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        SetItems(entry, items, list->currentIndex());
    } else if (const auto* pages = qobject_cast<const QTabWidget*>(&widget)) {
        QStringList items;
        for (int i = 0; i < pages->count(); ++i)
            items << pages->tabText(i);
        SetItems(entry, items, pages->currentIndex());
    } else if (const auto* tabs = qobject_cast<const TTabStrip*>(&widget)) {
        QStringList items;
        for (int i = 0; i < tabs->Count(); ++i)
            items << tabs->Caption(i);
        SetItems(entry, items, tabs->Active());
    } else if (const auto* table = qobject_cast<const QTableWidget*>(&widget)) {
        SetItems(entry, TableRows(*table), table->currentRow());
    }
    // Tests for null, not for empty: a text that is empty but not null still gets its key.
    // Branches that leave the text unset, such as those for tabs and tables, produce no "text" at
    // all.
    if (!text.isNull())
        entry.insert(QStringLiteral("text"), text);
    if (!widget.toolTip().isEmpty())
        entry.insert(QStringLiteral("hint"), widget.toolTip());
}

void DescribeAction(QJsonObject& entry, const QAction& action) {
    entry.insert(QStringLiteral("visible"), action.isVisible());
    entry.insert(QStringLiteral("enabled"), action.isEnabled());
    entry.insert(QStringLiteral("text"), action.text());
    if (action.isCheckable())
        entry.insert(QStringLiteral("checked"), action.isChecked());
    // The portable form does not depend on the platform or the language, so a shortcut reads
    // "Ctrl+E" everywhere.
    if (!action.shortcut().isEmpty())
        entry.insert(QStringLiteral("shortcut"), action.shortcut().toString(QKeySequence::PortableText));
}

bool Named(const QObject& object) {
    // Qt names some of its own inner parts; only ours are controls of the window.
    const QString name = object.objectName();
    // The inner line edit of a spin box, for example, is named "qt_spinbox_lineedit" and is
    // dropped here, while the spin box itself is kept under its own name.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
           !name.startsWith(QLatin1String("_q_"));
}

} // namespace

QByteArray DescribeControls(const QWidget& window) {
    QJsonArray controls;
    // findChildren returns descendants only, so the window is put in first by hand. The search
    // asks for QObject because actions are not widgets.
    QList<const QObject*> objects{&window};
    for (const QObject* child : window.findChildren<QObject*>())
        objects << child;
    for (const QObject* object : objects) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        const auto* action = qobject_cast<const QAction*>(object);
        // Unnamed objects are skipped but their children are not, since the list is already flat:
        // a named button inside an unnamed container still appears. Timers, layouts and other
        // objects that are neither widget nor action fall out here.
        if (!Named(*object) || (!widget && !action))
            continue;
        QJsonObject entry;
        entry.insert(QStringLiteral("name"), object->objectName());
        entry.insert(QStringLiteral("class"), QString::fromLatin1(object->metaObject()->className()));
        if (widget)
            DescribeWidget(entry, *widget);
        else
            DescribeAction(entry, *action);
        controls.append(entry);
    }
    return QJsonDocument(controls).toJson(QJsonDocument::Indented);
}
