#include "qt/StockListWindow.h"

#include "qt/EventHook.h"
#include "qt/QtText.h"
#include "ui/Application.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace orvane {

// The rows shown of the list, one column per StockColumn; none once the list is gone.
class StockTableModel : public QAbstractTableModel {
public:
  StockTableModel(StockList* const& list, QObject* parent)
      : QAbstractTableModel(parent), List(list), Placeholder(120, 90) {
    Placeholder.fill(QColor(235, 235, 235));
    QPainter painter(&Placeholder);
    painter.setPen(QColor(180, 180, 180));
    painter.drawRect(0, 0, 119, 89);
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() || !List ? 0 : static_cast<int>(List->Table().Shown().size());
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : StockColumnCount;
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!List) return {};
    const StockRow& row = List->Table().ShownRow(static_cast<std::size_t>(index.row()));
    const auto column = static_cast<StockColumn>(index.column());
    if (column == StockColumn::Photo) return role == Qt::DecorationRole ? Photo(row) : QVariant();
    if (role == Qt::DisplayRole) return ToQString(StockCellText(row, column));
    if (role == Qt::TextAlignmentRole && IsNumber(column))
      return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::FontRole && row.IdTVO == List->OpenedIdTVO()) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return ToQString(StockColumnTitle(static_cast<StockColumn>(section)));
  }

  // The rows changed as a whole.
  void Reset() {
    beginResetModel();
    endResetModel();
  }
  // Photos came: the photo column is drawn again.
  void PhotosArrived() {
    const int rows = rowCount({});
    if (rows > 0) emit dataChanged(index(0, 0), index(rows - 1, 0), {Qt::DecorationRole});
  }

private:
  static bool IsNumber(StockColumn column) {
    switch (column) {
    case StockColumn::NVO:
    case StockColumn::Jours:
    case StockColumn::PrixVente:
    case StockColumn::MNette:
    case StockColumn::TotFrevo:
    case StockColumn::NbPhotos:
      return true;
    default:
      return false;
    }
  }

  // The small copy of the row's default photo, decoded once (Qt's pixmap cache keeps a bounded
  // number); the placeholder until it comes, and for a vehicle without one.
  QPixmap Photo(const StockRow& row) const {
    const StockThumbnails::Photo photo = List->Thumbnail(row);
    if (photo.Shown != StockThumbnails::Photo::Arrived) return Placeholder;
    const QString key = "stock:" + ToQString(row.NomImage);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    const QByteArray jpeg =
        QByteArray::fromRawData(photo.Jpeg->data(), static_cast<qsizetype>(photo.Jpeg->size()));
    if (!pixmap.loadFromData(jpeg, "JPEG")) pixmap = Placeholder;
    QPixmapCache::insert(key, pixmap);
    return pixmap;
  }

  StockList* const& List;
  QPixmap Placeholder;
};

namespace {

// The column widths that show the texts of the demo data whole at 1280 pixels; the version
// takes what is left.
constexpr int ColumnWidths[StockColumnCount] = {124, 55, 40, 95, 90, 0,  105, 85,
                                                80,  45, 90, 90, 70, 50, 50};

} // namespace

StockListWindow::StockListWindow(StockList& list, QWidget* parent)
    : QWidget(parent, Qt::Window), List(&list), Model(new StockTableModel(List, this)),
      Table(new QTableView(this)), Type(new QComboBox(this)), Text(new QLineEdit(this)),
      Sold(new QComboBox(this)), MinDays(new QSpinBox(this)), Totals(new QLabel(this)),
      Status(new QLabel(this)) {
  setObjectName("StockListWindow");
  setWindowTitle(QStringLiteral("Liste du stock"));
  resize(1260, 760);

  Type->setObjectName("StockType");
  Type->addItems({QStringLiteral("Tous les types"), "VO", "VD", "VN"});
  Text->setObjectName("StockText");
  Text->setPlaceholderText(QStringLiteral("N°, immatriculation, châssis, marque, modèle, version"));
  Text->setClearButtonEnabled(true);
  Sold->setObjectName("StockSold");
  Sold->addItems({QStringLiteral("En stock"), QStringLiteral("Vendus"), QStringLiteral("Tous")});
  MinDays->setObjectName("StockMinDays");
  MinDays->setRange(0, 99999);
  MinDays->setPrefix(QStringLiteral("Jours en stock ≥ "));
  auto* exportButton = new QPushButton(QStringLiteral("Exporter…"), this);
  exportButton->setObjectName("StockExport");
  exportButton->setToolTip(QStringLiteral("Les lignes affichées dans un fichier CSV"));

  auto* filters = new QHBoxLayout;
  filters->addWidget(Type);
  filters->addWidget(Text, 1);
  filters->addWidget(Sold);
  filters->addWidget(MinDays);
  filters->addWidget(exportButton);

  Table->setObjectName("StockTable");
  Table->setModel(Model);
  Table->setSelectionBehavior(QAbstractItemView::SelectRows);
  Table->setSelectionMode(QAbstractItemView::SingleSelection);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setAlternatingRowColors(true);
  Table->setWordWrap(false);
  Table->setIconSize(QSize(120, 90));
  // Fixed sizes: nothing is measured over the twenty thousand rows of a large site.
  Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  Table->verticalHeader()->setDefaultSectionSize(94);
  Table->verticalHeader()->hide();
  Table->horizontalHeader()->setSortIndicatorShown(true);
  Table->horizontalHeader()->setSectionsClickable(true);
  // The captions of the selected row's columns would turn bold and no longer fit their columns.
  Table->horizontalHeader()->setHighlightSections(false);
  for (int column = 0; column < StockColumnCount; ++column)
    Table->setColumnWidth(column, ColumnWidths[column]);
  Table->horizontalHeader()->setSectionResizeMode(static_cast<int>(StockColumn::Version),
                                                  QHeaderView::Stretch);

  Totals->setObjectName("StockTotals");
  Status->setObjectName("StockStatus");
  Status->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(Table, 1);
  layout->addWidget(Totals);
  layout->addWidget(Status);

  connect(Type, &QComboBox::currentIndexChanged, this, [this] { FilterEdited(); });
  connect(Text, &QLineEdit::textChanged, this, [this] { FilterEdited(); });
  connect(Sold, &QComboBox::currentIndexChanged, this, [this] { FilterEdited(); });
  connect(MinDays, &QSpinBox::valueChanged, this, [this] { FilterEdited(); });
  connect(exportButton, &QPushButton::clicked, this,
          [this] { OnList([](StockList& list) { list.ExportCsv(); }); });
  connect(Table->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    OnList([section](StockList& list) { list.SortBy(static_cast<StockColumn>(section)); });
  });
  connect(Table, &QTableView::doubleClicked, this, [this] { OpenCurrentRow(); });
  InstallEventHook(Table, [this](QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    OpenCurrentRow();
    return true;
  });
  // Called on the loading thread: the redraw is posted to this window's.
  List->SetThumbnailArrived([this] {
    QMetaObject::invokeMethod(
        this, [this] { Model->PhotosArrived(); }, Qt::QueuedConnection);
  });
  List->ShowOn(this);
  StockListChanged();
}

StockListWindow::~StockListWindow() {
  if (!List) return;
  List->SetThumbnailArrived(nullptr);
  List->ShowOn(nullptr);
}

void StockListWindow::ShowStockList() {
  show();
  raise();
  activateWindow();
}

void StockListWindow::StockListChanged() {
  Model->Reset();
  if (!List) return;
  const StockTable& table = List->Table();
  Table->horizontalHeader()->setSortIndicator(static_cast<int>(table.SortColumn()),
                                              table.Descending() ? Qt::DescendingOrder
                                                                 : Qt::AscendingOrder);
  if (const auto opened = table.ShownPosition(List->OpenedIdTVO()))
    Table->selectRow(static_cast<int>(*opened));
  Totals->setText(List->Loaded() ? ToQString(table.TotalsLine()) : QString());
  Status->setText(ToQString(List->Status()));
  Status->setStyleSheet(List->StatusIsError() ? "color: #c00000" : "");
}

void StockListWindow::StockListGone() {
  List = nullptr;
  StockListChanged();
}

void StockListWindow::OnList(const std::function<void(StockList&)>& action) {
  if (List) Application().Guard([&] { action(*List); });
}

void StockListWindow::FilterEdited() {
  StockFilter filter;
  if (Type->currentIndex() > 0) filter.Type = FromQString(Type->currentText());
  filter.Text = FromQString(Text->text());
  filter.Sold = static_cast<SoldFilter>(Sold->currentIndex());
  if (MinDays->value() > 0) filter.MinJours = MinDays->value();
  OnList([&](StockList& list) { list.SetFilter(std::move(filter)); });
}

void StockListWindow::OpenCurrentRow() {
  const QModelIndex current = Table->currentIndex();
  if (!current.isValid()) return;
  OnList([&](StockList& list) { list.OpenShown(static_cast<std::size_t>(current.row())); });
}

} // namespace orvane
