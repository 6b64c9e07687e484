#pragma once
#include <QList>
#include <QWidget>

class QMenu;
class QMenuBar;

namespace zeptra::ui {

// The main window's menu bar: its menus always stay visible. When the
// window is too narrow for them all in one row, the menus that do not fit
// go on to another row below, as on the platform the program comes from,
// rather than into a "»" button as a QMenuBar does; the bar grows by a
// row's height (heightForWidth), and the window grows with it so that the
// client area below keeps its size. A menu wider than the window alone
// gets a row of its own, cut off at the window's edge.
//
// Each row is a QMenuBar of its own. actions() holds every menu's action,
// in order, whichever row shows it.
class WrappingMenuBar : public QWidget {
    Q_OBJECT
public:
    explicit WrappingMenuBar(QWidget* parent = nullptr);

    // A new menu at the end, owned by the bar.
    QMenu* addMenu(const QString& title);

    // The rows shown now, top to bottom.
    const QList<QMenuBar*>& Rows() const { return rows_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The menus of each row at this width.
    QList<QList<QMenu*>> RowsFor(int width) const;
    // The width and height one row of these menus takes.
    QSize RowSize(const QList<QMenu*>& menus) const;
    void LayOutRows();

    QList<QMenu*> menus_;
    QList<QMenuBar*> rows_;
    QList<QList<QMenu*>> shown_;
};

}  // namespace zeptra::ui
