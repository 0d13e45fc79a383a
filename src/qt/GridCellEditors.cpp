#include "qt/GridCellEditors.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "qt/QtText.h"

namespace orvane {
namespace {

// Set on an editor once the user typed or picked in it; Qt's user-only signals set it, so
// showing the cell's text in the editor never does.
constexpr char EditedByUser[] = "orvaneEditedByUser";

void MarkEdited(QWidget* editor) {
  editor->setProperty(EditedByUser, true);
}

bool WasEdited(const QWidget* editor) {
  return editor->property(EditedByUser).toBool();
}

void TrackTyping(QLineEdit* line, QWidget* editor) {
  QObject::connect(line, &QLineEdit::textEdited, editor, [editor] { MarkEdited(editor); });
}

QComboBox* CreateChoiceEditor(QWidget* parent, const TNxComboBoxColumn& column) {
  auto* editor = new QComboBox(parent);
  editor->setEditable(column.Style == TComboBoxStyle::csDropDown);
  editor->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& item : column.Items())
    editor->addItem(ToQString(item));
  QObject::connect(editor, &QComboBox::activated, editor, [editor] { MarkEdited(editor); });
  if (editor->isEditable()) {
    // Return would otherwise replace the typed text by an item that differs only in case.
    editor->completer()->setCaseSensitivity(Qt::CaseSensitive);
    TrackTyping(editor->lineEdit(), editor);
  }
  return editor;
}

QLineEdit* CreateDateEditor(QWidget* parent) {
  auto* editor = new QLineEdit(parent);
  editor->setInputMask("00/00/0000;_");
  TrackTyping(editor, editor);
  return editor;
}

QLineEdit* CreateNumberEditor(QWidget* parent) {
  auto* editor = new QLineEdit(parent);
  // Digits, a sign and one decimal point, a comma or a point: users type both.
  static const QRegularExpression number(R"([+-]?\d*([.,]\d*)?)");
  editor->setValidator(new QRegularExpressionValidator(number, editor));
  editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TrackTyping(editor, editor);
  return editor;
}

// A date mask with no digit left in it is an empty date, not "//".
QString DateText(const QLineEdit& editor) {
  return editor.text().contains(QRegularExpression(R"(\d)")) ? editor.displayText() : QString();
}

} // namespace

GridCellEditors::GridCellEditors(QObject* parent, std::function<TNextGrid*()> grid)
    : QStyledItemDelegate(parent), Grid_(std::move(grid)) {}

const TNxCustomColumn* GridCellEditors::ColumnOf(const QModelIndex& index) const {
  TNextGrid* grid = Grid_();
  if (!grid || index.column() >= grid->ColumnCount()) return nullptr;
  return &grid->Columns(index.column());
}

QWidget* GridCellEditors::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const TNxCustomColumn* column = ColumnOf(index);
  if (auto* choice = dynamic_cast<const TNxComboBoxColumn*>(column))
    return CreateChoiceEditor(parent, *choice);
  if (dynamic_cast<const TNxDateColumn*>(column)) return CreateDateEditor(parent);
  if (dynamic_cast<const TNxNumberColumn*>(column)) return CreateNumberEditor(parent);
  QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) TrackTyping(line, editor);
  return editor;
}

void GridCellEditors::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // The cell is shown again whenever the program restyles it: what the user typed stays.
  if (WasEdited(editor)) return;
  QString text = index.data(Qt::EditRole).toString();
  if (auto* choice = qobject_cast<QComboBox*>(editor)) {
    // A text that is no item selects none; a list shows it greyed until the user picks.
    choice->setCurrentIndex(choice->findText(text));
    if (choice->isEditable())
      choice->setEditText(text);
    else
      choice->setPlaceholderText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(text);
  } else {
    QStyledItemDelegate::setEditorData(editor, index);
  }
}

void GridCellEditors::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
  if (!WasEdited(editor)) return;
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line && dynamic_cast<const TNxDateColumn*>(ColumnOf(index)))
    model->setData(index, DateText(*line));
  else
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool GridCellEditors::eventFilter(QObject* object, QEvent* event) {
  // Return closes an untouched editor even when its validator refuses the cell's text (a
  // number cell holding "n/a"): there is nothing to check, as nothing is committed.
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor && !WasEdited(editor) && event->type() == QEvent::KeyPress) {
    int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      emit closeEditor(editor, SubmitModelCache);
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace orvane
