/*
 * Shows the memo, file name and date/time fields of the title panel, with their buttons, and
 * forwards button presses and mouse actions on the fields to the bound AirTitles, which then
 * writes back through this widget's view methods. The button handlers call through titles_ without
 * a check, so bind() must run before the first click. The event filter instead returns early when
 * nothing is bound. The reload button stays disabled until setReloadArmed(true) turns it on and
 * starts it flashing.
 */
#include "airmonitor/AirTitleWidget.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "base/QtText.h"

namespace zq2 {

namespace {

// The field's caption is used as placeholder text and as the accessible name, so it shows only
// while the field is empty.
QLineEdit* edit(QWidget* parent, const TitleControlText& t, int width) {
    auto* e = new QLineEdit(parent);
    e->setPlaceholderText(qs(t.text));
    e->setToolTip(qs(t.hint));
    e->setAccessibleName(qs(t.text));
    e->setMinimumWidth(width);
    return e;
}

QPushButton* button(QWidget* parent, const TitleControlText& t) {
    auto* b = new QPushButton(qs(t.text), parent);
    b->setToolTip(qs(t.hint));
    return b;
}

}  // namespace

AirTitleWidget::AirTitleWidget(QWidget* parent)
    : QWidget(parent),
      memo_(edit(this, kMemoEdit, 220)),
      file_(edit(this, kFileNameEdit, 120)),
      date_(edit(this, kDateEdit, 150)),
      write_(button(this, kWriteButton)),
      reload_(button(this, kReloadButton)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    QPushButton* clearMemo = button(this, kClearMemoButton);
    QPushButton* clearFile = button(this, kClearFileNameButton);
    QPushButton* fetchDate = button(this, kDateButton);
    // The stretch factors 3, 2 and 2 divide any extra width among the memo, file name and date
    // fields.
    row->addWidget(memo_, 3);
    row->addWidget(clearMemo);
    row->addWidget(file_, 2);
    row->addWidget(clearFile);
    row->addWidget(date_, 2);
    row->addWidget(fetchDate);
    row->addWidget(write_);
    row->addWidget(reload_);
    reload_->setEnabled(false);  // armed after a graph file was loaded
    flash_ = new QTimer(this);
    flash_->setInterval(500);
    // Every 500 ms the style flips between red text and an empty style, so the button blinks while
    // the timer runs.
    connect(flash_, &QTimer::timeout, this, [this] {
        reload_->setStyleSheet(reload_->styleSheet().isEmpty() ? QStringLiteral("color: red;")
                                                               : QString());
    });
    // The date field starts filled with the current time.
    date_->setText(qs(currentDateTime()));
    for (QLineEdit* e : {memo_, file_, date_})
        e->installEventFilter(this);
    connect(clearMemo, &QPushButton::clicked, this, [this] { titles_->clearMemo(); });
    connect(clearFile, &QPushButton::clicked, this, [this] { titles_->clearFileName(); });
    connect(fetchDate, &QPushButton::clicked, this, [this] { titles_->fetchDateTime(); });
    connect(write_, &QPushButton::clicked, this, [this] { titles_->writeTitles(); });
}

bool AirTitleWidget::eventFilter(QObject* watched, QEvent* event) {
    // Before bind() there is no one to act on, so mouse events pass through untouched.
    if (!titles_) return false;
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == memo_) titles_->clearMemo();
        if (watched == file_) titles_->clearFileName();
        if (watched == date_) titles_->clearDateTime();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == date_) {
        titles_->fetchDateTime();
    }
    // Returning false lets the line edits still handle every event themselves.
    return false;
}

Text AirTitleWidget::memo() const {
    return tx(memo_->text());
}
Text AirTitleWidget::fileName() const {
    return tx(file_->text());
}
Text AirTitleWidget::dateTime() const {
    return tx(date_->text());
}
void AirTitleWidget::setMemo(const Text& text) {
    memo_->setText(qs(text));
}
void AirTitleWidget::setFileName(const Text& text) {
    file_->setText(qs(text));
}
void AirTitleWidget::setDateTime(const Text& text) {
    date_->setText(qs(text));
}
void AirTitleWidget::focusMemo() {
    memo_->setFocus(Qt::OtherFocusReason);
}
void AirTitleWidget::focusFileName() {
    file_->setFocus(Qt::OtherFocusReason);
}

Text AirTitleWidget::currentDateTime() const {
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // The locale's short date and long time are joined with one space.
    return tx(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
              locale.toString(now.time(), QLocale::LongFormat));
}

Text AirTitleWidget::modelListText() const {
    // When no source is set, the model text is empty.
    return modelText ? modelText() : Text();
}

void AirTitleWidget::setReloadArmed(bool armed) {
    reload_->setEnabled(armed);
    // The style is cleared first, so arming starts the blink from the normal colour and disarming
    // never leaves the text red.
    reload_->setStyleSheet(QString());
    if (armed) {
        flash_->start();
    } else {
        flash_->stop();
    }
}

}  // namespace zq2
