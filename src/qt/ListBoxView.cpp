#include "qt/ListBoxView.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>

#include "qt/EventHook.h"
#include "qt/QtText.h"

namespace orvane {
namespace {

// What an item's text leaves of the row's width: the item's own margins and the scroll bar's
// room when the list grows long.
constexpr int ItemMargins = 8;

} // namespace

ListBoxView::ListBoxView(TListBox& box, QWidget* parentWidget)
    : ControlView(box, new QListWidget(parentWidget)), List_(static_cast<QListWidget*>(Widget())) {
  // The model decides what a click or the space bar selects; the widget only shows it.
  InstallEventHook(List_, [this](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
    int row = List_->currentRow();
    if (row >= 0) UserInput([this, row] { Box()->ClickItem(row); });
    return true;
  });
  InstallEventHook(List_->viewport(), [this](QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) return true;
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    QListWidgetItem* item = List_->itemAt(mouse->position().toPoint());
    if (!item) return true;
    int row = List_->row(item);
    List_->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    UserInput([this, row] { Box()->ClickItem(row); });
    return true;
  });
}

void ListBoxView::ApplyItems() {
  QSignalBlocker blocker(List_);
  List_->setSelectionMode(Box()->MultiSelect() ? QAbstractItemView::MultiSelection
                                               : QAbstractItemView::SingleSelection);
  List_->clear();
  // An item longer than the box is wide wraps onto the rows it needs instead of being cut.
  List_->setWordWrap(true);
  List_->setTextElideMode(Qt::ElideNone);
  const QFontMetrics metrics(List_->font());
  const int textWidth = std::max(1, Box()->Width() - 2 * List_->frameWidth() - ItemMargins);
  for (const std::string& item : Box()->Items()) {
    auto* row = new QListWidgetItem(ToQString(item), List_);
    const int wrapped =
        metrics.boundingRect(QRect(0, 0, textWidth, 1 << 16), Qt::TextWordWrap, row->text())
            .height();
    row->setSizeHint(QSize(0, std::max(Box()->ItemHeight(), wrapped + 2)));
  }
  ApplySelection();
}

void ListBoxView::ApplySelection() {
  QSignalBlocker blocker(List_);
  for (int i = 0; i < List_->count() && i < Box()->ItemCount(); ++i)
    List_->item(i)->setSelected(Box()->Selected(i));
}

void ListBoxView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Items:
  case TProperty::Style:
    ApplyItems();
    break;
  case TProperty::Selection:
    ApplySelection();
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
