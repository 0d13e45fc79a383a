// The form's window under Qt's offscreen platform: the view of the whole form, started up by
// its own timer against the demo server, saved as build/artifacts/window.png.
#include "support/qt/WindowTest.h"

#include "app/HostParameters.h"
#include "app/ThemeIcons.h"
#include "support/FormStartUp.h"
#include "text/Cp1252.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace orvane {
namespace {

using FormWindowTest = test::WindowTest;

TEST_F(FormWindowTest, StartsUpOnItsTimerAndShowsTheRecordPages) {
  QWidget* window = view->Widget();
  EXPECT_EQ(window->windowTitle(), "AxOrvane");
  QWidget* splash = WidgetOf(*form->PanelSplash());
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  QDir artifacts(ORVANE_BINARY_DIR "/artifacts");
  ASSERT_TRUE(artifacts.mkpath("."));
  EXPECT_TRUE(window->grab().save(artifacts.filePath("splash.png")));

  // Activating the window shows the start-up lines with the values of the moment.
  form->LbDebugInfo1()->SetCaption("");
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  EXPECT_EQ(form->LbDebugInfo1()->Caption(), Utf8ToCp1252("Démarrage de AxOrvane..."));

  AssignHostParameters(*form, test::ServerSettings(server));
  // The view's clock ticks the form's timer; start-up ends by stopping it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form->Timer1()->Enabled(); }, 30000));
  QCoreApplication::processEvents();

  EXPECT_FALSE(splash->isVisible());
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(form->Record().VODoc().Source.empty());
  QWidget* saveButton = WidgetOf(*form->JvXPBtnSave());
  ASSERT_NE(saveButton, nullptr);
  EXPECT_TRUE(saveButton->isVisible());
  EXPECT_FALSE(LoadThemeIcon("document-save", 32).Empty()) << "no Adwaita icons";

  const QImage shot = window->grab().toImage();
  EXPECT_GE(shot.width(), 822);
  EXPECT_TRUE(shot.save(artifacts.filePath("window.png")));
  // Every page of the record, for a look at the layout with the builder's labels.
  for (int page = 0; page < form->Tabs()->PageCount(); ++page) {
    if (!form->Tabs()->Pages(page).TabVisible()) continue;
    form->Tabs()->SetActivePageIndex(page);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->grab().save(artifacts.filePath(QString("window-%1.png").arg(page + 1))));
  }
}

TEST_F(FormWindowTest, ToolbarButtonsSayWhatTheyDoInTheirTooltips) {
  const std::pair<TControl*, const char*> tooltips[] = {
      {&form->Control<TJvXPButton>("JvXPBtnSearch"), "Rechercher"},
      {form->JvXPBtnNewVO(), "Nouveau"},
      {form->JvXPBtnSuppr(), "Supprimer"},
      {form->JvXPBtnSave(), "Enregistrer"},
      {&form->Control<TJvXPButton>("JvXPBtnPrint"), "Imprimer"},
      {form->JvXPBtnActualize(), "Actualiser"},
  };
  for (auto [button, tooltip] : tooltips) {
    QWidget* widget = WidgetOf(*button);
    ASSERT_NE(widget, nullptr) << button->Name();
    EXPECT_EQ(widget->toolTip(), QString::fromUtf8(tooltip)) << button->Name();
  }
}

// The labels that show control names, URLs and statements are the developer's: the program's
// set-up shows them only with --debug (or debug=1 in the environment or the settings file).
TEST_F(FormWindowTest, TheDeveloperLabelsShowOnlyWithDebug) {
  const TLabel* developerLabels[] = {
      form->LbDebugInfo0(), form->LbDebugInfo1(), form->LbDebugInfo2(), form->LbDebugInfo3(),
      form->LbHttpRoot(),   form->LbBaseHRef(),   form->LbIdTVO(),      form->LbVersion()};
  for (const auto& [options, shown] :
       {std::pair{test::HostOptions{}, false}, std::pair{test::HostOptions{{"debug", "1"}}, true},
        std::pair{test::HostOptions{{"debug", "0"}}, false}}) {
    SCOPED_TRACE(shown);
    AssignHostParameters(*form, test::ServerSettings(server, options));
    QCoreApplication::processEvents();
    for (const TLabel* label : developerLabels) {
      QWidget* widget = WidgetOf(*label);
      ASSERT_NE(widget, nullptr) << label->Name();
      EXPECT_EQ(widget->isVisible(), shown) << label->Name();
    }
    // The user's own line is there either way, and the texts the tests read stay.
    QWidget* status = WidgetOf(*form->LbStatus());
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(form->LbHttpRoot()->Caption(), "LbHttpRoot");
    // The window has room for them only when they show.
    EXPECT_EQ(view->Widget()->height(), shown ? 661 : 594);
  }
}

// A server that does not answer at start-up leaves no design-time page ("Sheet01", "txtcNVO")
// in view: one message says what happened and what to do.
TEST_F(FormWindowTest, AFailedStartUpShowsOneClearMessageInsteadOfTheDesignPages) {
  server.Stop();
  EXPECT_FALSE(StartUp());
  QCoreApplication::processEvents();
  EXPECT_FALSE(WidgetOf(*form->Tabs())->isVisible());
  auto* message = WidgetOf<QLabel>(*form->LbStartupFailure());
  ASSERT_NE(message, nullptr);
  EXPECT_TRUE(message->isVisible());
  EXPECT_TRUE(message->text().contains("Le serveur ne répond pas (127.0.0.1:"))
      << message->text().toStdString();
  EXPECT_TRUE(message->text().contains("Actualiser"));
}

// The user may make the window larger: the pages keep their size in its middle, not in the
// top-left corner of a grey area; the window never gets smaller than they need.
TEST_F(FormWindowTest, ALargerWindowKeepsThePagesAtTheirSizeInItsMiddle) {
  QWidget* window = view->Widget();
  QWidget* tabs = WidgetOf(*form->Tabs());
  ASSERT_NE(tabs, nullptr);
  const QSize pages = tabs->size();
  window->resize(form->ClientWidth() + 200, form->ClientHeight() + 100);
  QCoreApplication::processEvents();
  ASSERT_EQ(window->size(), QSize(form->ClientWidth() + 200, form->ClientHeight() + 100));
  EXPECT_EQ(tabs->size(), pages);
  EXPECT_EQ(tabs->mapTo(window, QPoint(0, 0)),
            QPoint(form->Tabs()->Left() + 100, form->Tabs()->Top() + 50));
  EXPECT_EQ(window->minimumSize(), QSize(form->ClientWidth(), form->ClientHeight()));
}

// The demo's pages of each vehicle type show every item of their choice boxes whole: none is
// wider than the text room its box leaves beside the arrow.
TEST_F(FormWindowTest, EveryChoiceBoxOfTheDemoPagesShowsItsLongestItemWhole) {
  ASSERT_TRUE(StartUp());
  for (const char* idTVO : {"1", "5", "9"}) {
    SCOPED_TRACE(std::string("record ") + idTVO);
    ASSERT_TRUE(form->LoadRecord(form->RecordUrl(idTVO)));
    TPageControl& tabs = *form->Tabs();
    for (int page = 0; page < tabs.PageCount(); ++page) {
      if (!tabs.Pages(page).TabVisible()) continue;
      tabs.SetActivePageIndex(page);
      QCoreApplication::processEvents();
      for (QComboBox* box : WidgetOf(tabs.Pages(page))->findChildren<QComboBox*>()) {
        if (!box->isVisible()) continue;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        const int room =
            box->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                .width();
        for (int item = 0; item < box->count(); ++item)
          EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(item)), room)
              << box->objectName().toStdString() << ": " << box->itemText(item).toStdString();
      }
    }
  }
}

TEST_F(FormWindowTest, CostPageShowsTheCaptionOfItsTotalsOnce) {
  ASSERT_TRUE(StartUp());
  TTabSheet& costs = *form->Tabs()->FindChild<TTabSheet>("Sheet05");
  ASSERT_TRUE(costs.TabVisible());
  form->Tabs()->SetActivePage(costs);
  QCoreApplication::processEvents();

  QWidget* sheet = WidgetOf(costs);
  ASSERT_NE(sheet, nullptr);
  // Every caption the page shows, the form's labels and those the builder added.
  QStringList shown;
  for (auto* label : sheet->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) shown << label->text();
  EXPECT_EQ(shown.count("Frevo FDM et Totaux"), 1) << shown.join(" | ").toStdString();
}

} // namespace
} // namespace orvane
