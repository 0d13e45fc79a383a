#include "qt/DatePopup.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/DateTime.h"
#include "qt/QtText.h"

namespace orvane {
namespace {

void ShowPopup(QLineEdit* line, TNxDatePicker& picker,
               const std::function<void(const std::string&)>& choose) {
  auto* popup = new QWidget(line, Qt::Popup);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->setObjectName("DatePopup");
  auto* calendar = new QCalendarWidget(popup);
  // The users are French dealerships: French day and month names and weeks from Monday,
  // whatever the locale the process runs in.
  calendar->setLocale(QLocale(QLocale::French, QLocale::France));
  calendar->setFirstDayOfWeek(Qt::Monday);
  QDate shown = QDate::fromString(line->displayText(), "dd/MM/yyyy");
  if (shown.isValid()) calendar->setSelectedDate(shown);
  auto* none = new QPushButton(ToQString(picker.NoneCaption), popup);
  auto* today = new QPushButton(ToQString(picker.TodayCaption), popup);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(none);
  buttons->addWidget(today);
  auto* layout = new QVBoxLayout(popup);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(calendar);
  layout->addLayout(buttons);
  auto pick = [popup, choose](const std::string& text) {
    popup->close();
    choose(text);
  };
  QObject::connect(calendar, &QCalendarWidget::clicked, popup,
                   [pick](QDate date) { pick(FromQString(date.toString("dd/MM/yyyy"))); });
  QObject::connect(none, &QPushButton::clicked, popup,
                   [pick] { pick(std::string(TNxDatePicker::EmptyMask)); });
  // Today as the core's clock tells it.
  QObject::connect(today, &QPushButton::clicked, popup,
                   [pick] { pick(FormatDateTime("dd/mm/yyyy", Now())); });
  popup->move(line->mapToGlobal(QPoint(0, line->height())));
  popup->show();
}

} // namespace

void AttachDatePopup(QLineEdit* line, std::function<TNxDatePicker*()> picker,
                     std::function<void(const std::string&)> choose) {
  QAction* open = line->addAction(line->style()->standardIcon(QStyle::SP_ArrowDown),
                                  QLineEdit::TrailingPosition);
  open->setObjectName("OpenCalendar");
  QObject::connect(open, &QAction::triggered, line,
                   [line, picker = std::move(picker), choose = std::move(choose)] {
                     if (TNxDatePicker* control = picker();
                         control && line->isEnabled() && !line->isReadOnly())
                       ShowPopup(line, *control, choose);
                   });
}

} // namespace orvane
