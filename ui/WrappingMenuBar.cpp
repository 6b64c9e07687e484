/*
 * Keeps a list of menus and shows them through one or more child QMenuBars stacked from the top.
 * The greedy split in RowsFor serves both the height reported to the layout and the rows that are
 * built, so the two agree for a given width. Adding a menu or resizing the widget runs the split
 * again, and the child bars are replaced only when the grouping changes.
 */
#include "ui/WrappingMenuBar.h"

#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <algorithm>

namespace zeptra::ui {

WrappingMenuBar::WrappingMenuBar(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

QMenu* WrappingMenuBar::addMenu(const QString& title) {
    // Parented to this widget, not to a row, so the menu outlives the row bars that LayOutRows
    // deletes.
    auto* menu = new QMenu(title, this);
    menus_.append(menu);
    addAction(menu->menuAction());
    LayOutRows();
    updateGeometry();
    return menu;
}

QSize WrappingMenuBar::RowSize(const QList<QMenu*>& menus) const {
    // Measured by a bar like the rows, in this bar's font and style.
    QMenuBar probe(const_cast<WrappingMenuBar*>(this));
    probe.setNativeMenuBar(false);
    probe.hide();
    for (QMenu* menu : menus) probe.addMenu(menu);
    const QSize size = probe.sizeHint();
    // Takes the actions off again before the probe is destroyed; the menus themselves stay in
    // their real rows.
    for (QMenu* menu : menus) probe.removeAction(menu->menuAction());
    return size;
}

QList<QList<QMenu*>> WrappingMenuBar::RowsFor(int width) const {
    QList<QList<QMenu*>> rows;
    for (QMenu* menu : menus_) {
        if (!rows.isEmpty()) {
            QList<QMenu*> longer = rows.last();
            longer.append(menu);
            // If two menus together measure 90 and a third makes 130, a width of 100 puts the
            // third in a new row. A row's first menu is never tested, so one that is too wide
            // still gets a place.
            if (RowSize(longer).width() <= width) {
                rows.last() = longer;
                continue;
            }
        }
        rows.append({menu});
    }
    return rows;
}

int WrappingMenuBar::heightForWidth(int width) const {
    int height = 0;
    for (const QList<QMenu*>& row : RowsFor(width)) height += RowSize(row).height();
    return height;
}

QSize WrappingMenuBar::sizeHint() const {
    const QSize oneRow = RowSize(menus_);
    // Before the widget has a width, the height is that of a single row.
    return {oneRow.width(), heightForWidth(width() > 0 ? width() : oneRow.width())};
}

QSize WrappingMenuBar::minimumSizeHint() const { return {0, 0}; }

void WrappingMenuBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutRows();
}

void WrappingMenuBar::LayOutRows() {
    const QList<QList<QMenu*>> wanted = RowsFor(width());
    if (wanted != shown_) {
        qDeleteAll(rows_);
        rows_.clear();
        for (const QList<QMenu*>& menus : wanted) {
            auto* row = new QMenuBar(this);
            row->setNativeMenuBar(false);
            for (QMenu* menu : menus) row->addMenu(menu);
            rows_.append(row);
        }
        shown_ = wanted;
    }
    // Runs even when the grouping is unchanged, because the rows must still follow the new width.
    int top = 0;
    for (QMenuBar* row : rows_) {
        const QSize size = row->sizeHint();
        // Never narrower than its menus: a QMenuBar would hide what does not
        // fit behind its extension button. The window cuts the rest off.
        row->setGeometry(0, top, std::max(width(), size.width()), size.height());
        row->show();
        top += size.height();
    }
}

}  // namespace zeptra::ui
