// The stock list in the program's window (offscreen), as the program builds it, against a
// running server: each round clicks "Stock" and times it to the list drawn with all its rows,
// types one letter into the filter and times it to the list drawn again, clicks the header of
// the makes and times the sort to the list drawn; then curl fetches the same query, alternating
// with the editor's rounds. The heap the list holds once shown (the C++ allocations beyond the
// window's before its first load: the rows, their order and the photos received) is counted
// by HeapCount; Qt's pixmaps of the thumbnails stay within its pixmap cache's limit.
// Arguments: HTTP_ROOT PHOTO_WEB_ROOT ROWS ROUNDS. Prints one line per round:
// "round shown_ms=A filter_ms=B sort_ms=C curl_ms=D list_mb=E".
#include "HeapCount.h"
#include "app/FormWindow.h"
#include "app/HostParameters.h"
#include "qt/QtApplication.h"
#include "stock/StockList.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <chrono>
#include <iostream>
#include <string>

using namespace orvane;

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
      .count();
}

// Everything the event that ran posted, layout and paint included, is done.
void Drawn(QWidget& window) {
  QCoreApplication::sendPostedEvents();
  window.repaint();
}

double CurlMilliseconds(const std::string& url) {
  QProcess curl;
  curl.start("curl",
             {"-sSf", "-o", "/dev/null", "-w", "%{time_total}", QString::fromStdString(url)});
  if (!curl.waitForFinished(120000) || curl.exitCode() != 0) {
    std::cerr << "stocklist_bench: curl failed: " << curl.readAllStandardError().toStdString();
    std::exit(1);
  }
  return curl.readAllStandardOutput().toDouble() * 1e3;
}

[[noreturn]] void Fail(const std::string& why) {
  std::cerr << "stocklist_bench: " << why << "\n";
  std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) Fail("usage: stocklist_bench HTTP_ROOT PHOTO_WEB_ROOT ROWS ROUNDS");
  const std::string httpRoot = argv[1], photoRoot = argv[2];
  const int rows = std::stoi(argv[3]), rounds = std::stoi(argv[4]);
  QApplication application(argc, argv);
  InstallApplicationHooks();
  TAxOrvane form;
  const auto view = ShowFormWindow(form);
  AssignHostParameters(
      form, HostSettings::Read({"--http-root=" + httpRoot, "--photo-web-root=" + photoRoot,
                                "--id=1", "--concession=07", "--site=AUBENAS"},
                               {{"XDG_CONFIG_HOME", "/nonexistent"}}));
  form.Timer1()->Tick();
  if (form.LastRequestFailed()) Fail("the start-up failed");
  auto* window = view->Widget()->findChild<QWidget*>("StockListWindow");
  auto* table = window->findChild<QTableView*>("StockTable");
  auto* text = window->findChild<QLineEdit*>("StockText");
  // The statement is ASCII: every byte but the unreserved ones percent-encoded, for curl.
  const std::string url =
      httpRoot + "AxQuery?XMLC_OutputFormat=XML&SQL=" +
      QUrl::toPercentEncoding(QString::fromStdString(StockStatement("07", "AUBENAS")))
          .toStdString();
  TJvXPButton& button = form.Control<TJvXPButton>("JvXPBtnStock");
  QHeaderView& header = *table->horizontalHeader();
  const auto click = [&header](StockColumn column) {
    const int section = static_cast<int>(column);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      QPoint(header.sectionViewportPosition(section) + 5, header.height() / 2));
  };

  const std::size_t heapBefore = bench::LiveHeapBytes;
  for (int round = 0; round <= rounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    Application().Guard([&] { button.Click(); });
    Drawn(*window);
    const double shown = Milliseconds(start);
    const double listMb = static_cast<double>(bench::LiveHeapBytes - heapBefore) / 1e6;
    if (table->model()->rowCount() != rows || form.Stock.Table().Rows().size() != std::size_t(rows))
      Fail("the list shows " + std::to_string(table->model()->rowCount()) + " rows, not " +
           std::to_string(rows));

    text->setFocus();
    start = std::chrono::steady_clock::now();
    QTest::keyClick(text, 'k');
    Drawn(*window);
    const double filter = Milliseconds(start);
    const int filtered = table->model()->rowCount();
    if (filtered == 0 || filtered == rows) Fail("the filter left " + std::to_string(filtered));
    text->clear();
    Drawn(*window);

    // The makes, a sort of texts in French order, the costliest; ascending and descending
    // by turns.
    start = std::chrono::steady_clock::now();
    click(StockColumn::Marque);
    Drawn(*window);
    const double sort = Milliseconds(start);
    if (form.Stock.Table().SortColumn() != StockColumn::Marque) Fail("the click sorted nothing");

    const double curl = CurlMilliseconds(url);
    if (round == 0) continue; // warm-up
    std::cout << "round shown_ms=" << shown << " filter_ms=" << filter << " sort_ms=" << sort
              << " curl_ms=" << curl << " list_mb=" << listMb << std::endl;
  }
  return 0;
}
