#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "qt/FormView.h"
#include "qt/PictureWidget.h"
#include "qt/QtAppearance.h"
#include "ui/Controls.h"

namespace orvane {
namespace {

Bitmap Gradient(int width, int height) {
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = bitmap.Row(y) + x * 3;
      pixel[0] = static_cast<std::uint8_t>(x * 255 / width);
      pixel[1] = static_cast<std::uint8_t>(y * 255 / height);
      pixel[2] = 160;
    }
  return bitmap;
}

TEST(FormView, ComposedWindowIsSavedAsAScreenshot) {
  TForm form;
  form.SetCaption("AxOrvane");
  form.SetClientSize(480, 300);
  form.SetColor(clMenuBar);
  auto& number = form.Create<TEditAlign>("xcInfoNVO");
  number.SetBounds(8, 2, 73, 31);
  number.SetAlignment(TAlignment::taCenter);
  number.SetColor(15461355);
  number.SetFont({"Comic Sans MS", -16, clWindowText, 0});
  number.SetText("VO12345");
  auto& title = form.Create<TEdit>("xcInfoTitre");
  title.SetBounds(80, 2, 289, 31);
  title.SetColor(15461355);
  title.SetFont({"Comic Sans MS", -16, clWindowText, 0});
  title.SetText("RENAULT - CLIO 1.5 dCi");
  auto& tabs = form.Create<TPageControl>("Tabs");
  tabs.SetBounds(0, 40, 470, 220);
  tabs.SetFont({"Comic Sans MS", -12, clWindowText, 0});
  auto& sheet = tabs.Create<TTabSheet>("Sheet01");
  sheet.SetCaption("V\xE9hicule");
  tabs.Create<TTabSheet>("Sheet05").SetCaption("Frevo");
  tabs.SetActivePageIndex(0);
  auto& label = sheet.Create<TLabel>("LbPrix");
  label.SetBounds(5, 10, 60, 13);
  label.SetCaption("Prix de vente");
  label.SetFontStyle(fsUnderline);
  auto& price = sheet.Create<TNxNumberEdit>("cPrixVente");
  price.SetBounds(100, 8, 90, 20);
  price.SetAlignment(TAlignment::taRightJustify);
  price.SetText("12500.00");
  price.SetFontColor(clBlue);
  auto& energy = sheet.Create<TNxComboBox>("cEnergie");
  energy.SetBounds(100, 32, 90, 22);
  energy.SetItems({"Diesel", "Essence"});
  energy.SetItemIndex(0);
  auto& photo = sheet.Create<TImage>("ImageVO");
  photo.SetBounds(244, 8, 160, 120);
  photo.SetStretch(true);
  photo.SetProportional(true);
  photo.SetPicture(Gradient(200, 100));
  auto& error = form.Create<TLabel>("LbDebugInfo0");
  error.SetBounds(8, 270, 300, 13);
  error.SetCaption("Erreur du serveur");
  error.SetFontColor(clRed);
  error.SetColor(cl3DLight);

  auto view = CreateFormView(form);
  QWidget* window = view->Widget();
  window->show();
  QImage shot = window->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(480, 300));

  QDir artifacts(ORVANE_BINARY_DIR "/artifacts");
  ASSERT_TRUE(artifacts.mkpath("."));
  EXPECT_TRUE(shot.save(artifacts.filePath("qt-view.png")));

  // The header edit paints the layout's grey 15461355 inside its frame.
  QPoint header = view->ChildView(number)->Widget()->geometry().bottomLeft() + QPoint(4, -3);
  EXPECT_EQ(shot.pixelColor(header), QColor(235, 235, 235));
  EXPECT_EQ(window->windowTitle(), "AxOrvane");
  auto* picture = static_cast<PictureWidget*>(
      view->ChildView(tabs)->ChildView(sheet)->ChildView(photo)->Widget());
  EXPECT_EQ(picture->PictureRect(), QRect(0, 20, 160, 80)) << "fitted with its proportions";
}

TEST(FormView, LayoutFontsHaveASubstituteFamily) {
  QFont font = ToQFont({"Comic Sans MS", -12, clWindowText, fsBold});
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_TRUE(font.bold());
  QString family = QFontInfo(font).family();
  EXPECT_TRUE(QFont::substitutes("Comic Sans MS").contains(family, Qt::CaseInsensitive))
      << family.toStdString();
  EXPECT_EQ(ResolveColor(RGBColor(0, 128, 192), QPalette()), QColor(0, 128, 192));
  EXPECT_FALSE(ResolveColor(clDefault, QPalette()).isValid());
}

} // namespace
} // namespace orvane

namespace orvane {
namespace {

TEST(FormView, AProgressBarShowsItsCaptionAndPosition) {
  TForm form;
  form.SetClientSize(200, 50);
  auto& bar = form.Create<TProgressBar>("Progress");
  bar.SetBounds(0, 0, 160, 20);
  auto view = CreateFormView(form);
  auto* shown = view->Widget()->findChild<QProgressBar*>();
  ASSERT_NE(shown, nullptr);
  bar.SetCaption("photo 2 / 3");
  bar.SetProgress(1, 3);
  EXPECT_EQ(shown->text(), "photo 2 / 3");
  EXPECT_EQ(shown->value(), 1);
  EXPECT_EQ(shown->maximum(), 3);
  bar.SetProgress(9, 3); // kept within its range
  EXPECT_EQ(bar.Position(), 3);
}

TEST(FormView, AViewOutlivingItsFormLetsGoOfIt) {
  auto form = std::make_unique<TForm>();
  auto& pages = form->Create<TPageControl>("Tabs");
  pages.Create<TTabSheet>("Sheet01").Create<TEdit>("cNVO");
  auto view = CreateFormView(*form);
  form.reset();
  EXPECT_EQ(view->Control(), nullptr);
  view.reset(); // no access to the destroyed controls (the address sanitizer watches)
}

} // namespace
} // namespace orvane
