/*
 * Builds the bulletin board's widgets and forwards each user action to a bound Bulletin, while
 * also acting as that Bulletin's view. Until bind() supplies the logic, every handler does
 * nothing, so the page can exist first. Bulletin drives it back through the two LED displays,
 * showInput and setSendEnabled, and showIndicator lights the Tx and Rx lamps. The send button
 * starts disabled, and only setSendEnabled turns it on. Enter and F9 both check that button before
 * sending, so they obey the same rule as a click.
 */
#include "samples/BulletinPage.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <functional>

#include "base/LampWidget.h"
#include "base/QtText.h"
#include "base/ShortcutMenuQt.h"
#include "samples/LedDisplayWidget.h"

namespace zq2 {

namespace {

// Names follow colour codes 1..7, indexed by code - 1, and serve only as accessible names.
const char* const kColourNames[] = {"白", "マゼンタ", "黄", "赤", "青", "シアン", "緑"};

// The tooltip is set only when a hint is given.
QPushButton* button(const QString& caption, const QString& hint = QString()) {
    auto* b = new QPushButton(caption);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

}  // namespace

BulletinPage::BulletinPage(QWidget* parent) : QWidget(parent) {
    auto* rxLabel = new QLabel(QStringLiteral("受信ﾃﾞｰﾀ表示"));
    rx_ = new LedDisplayWidget(rxLabel->text());
    auto* rxClear = button(QStringLiteral("　　消去 / F6"));
    auto* txLabel = new QLabel(QStringLiteral("送信ﾃﾞｰﾀ表示"));
    tx_ = new LedDisplayWidget(txLabel->text());
    auto* txClear = button(QStringLiteral("　　消去 / F7"));

    auto* inputLabel = new QLabel(QStringLiteral("ﾃﾞｰﾀﾃﾝﾌﾟﾚｰﾄ"));
    // The field starts with the same sample text as Bulletin's input, so the two agree before any
    // edit.
    input_ = new QLineEdit(qs(kBulletinSample2));
    // Matches the cut to kBulletinInputMax that Bulletin::inputEdited applies.
    input_->setMaxLength(kBulletinInputMax);
    input_->setToolTip(QStringLiteral("送信するﾃﾞｰﾀです。ﾕｰｻﾞｰﾃﾞｰﾀを入力する事もできます。"));
    input_->setAccessibleName(inputLabel->text());
    inputLabel->setBuddy(input_);
    auto* inputClear =
        button(QStringLiteral("　　ｲﾝﾌﾟｯﾄﾗｲﾝ消去 / F8"), QStringLiteral("ｲﾝﾌﾟｯﾄﾗｲﾝを消去します｡"));
    auto* sample1 = button(QStringLiteral("1"), QStringLiteral("送信用ﾃﾞｰﾀｻﾝﾌﾟﾙです。"));
    auto* sample2 = button(QStringLiteral("2"), QStringLiteral("送信用ﾃﾞｰﾀｻﾝﾌﾟﾙです。"));
    sample1->setAccessibleName(QStringLiteral("送信用ﾃﾞｰﾀｻﾝﾌﾟﾙ 1"));
    sample2->setAccessibleName(QStringLiteral("送信用ﾃﾞｰﾀｻﾝﾌﾟﾙ 2"));

    auto* colourLabel = new QLabel(QStringLiteral("送信文字色"));
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    for (int code = 1; code <= 7; ++code) {
        auto* b = new QPushButton;
        // Every code 1..7 needs an entry in bulletinColour, since the optional is dereferenced
        // here.
        const QColor c = QColor::fromRgb(static_cast<QRgb>(*bulletinColour(code)));
        // The table is 0x00BBGGRR: swap to the toolkit's 0x00RRGGBB.
        const QColor fill(c.blue(), c.green(), c.red());
        // For example, a table value 0x0000FF reads as blue 0xFF through fromRgb, so the fill gets
        // red 0xFF and the style becomes #ff0000.
        b->setStyleSheet(
            QStringLiteral("QPushButton{background:%1;border:1px solid gray;}").arg(fill.name()));
        b->setFixedSize(22, 22);
        b->setToolTip(QStringLiteral("送信ﾃﾞｰﾀの色を設定します｡"));
        b->setAccessibleName(colourLabel->text() + QLatin1Char(' ') +
                             QString::fromUtf8(kColourNames[code - 1]));
        // The code is captured by value, so each button reports its own 1..7.
        connect(b, &QPushButton::clicked, this, [this, code] {
            if (bulletin_) bulletin_->colourButton(code);
        });
        colours_[static_cast<std::size_t>(code - 1)] = b;
        colourRow->addWidget(b);
    }
    colourRow->addStretch();

    auto* speedLabel = new QLabel(QStringLiteral("表示ｽﾋﾟｰﾄﾞ"));
    speed_ = new QSpinBox;
    // The 5..255 range keeps every value inside the byte that speedChanged masks to.
    speed_->setRange(kBulletinSpeedMin, kBulletinSpeedMax);
    speed_->setSingleStep(kBulletinSpeedStep);
    // Set before valueChanged is connected, so this default never reaches Bulletin, which starts
    // from the same constant.
    speed_->setValue(kBulletinSpeedDefault);
    speed_->setToolTip(QStringLiteral("表示ｽﾋﾟｰﾄﾞを設定します。範囲は0..50までです。"));
    speed_->setAccessibleName(speedLabel->text());
    speedLabel->setBuddy(speed_);
    send_ = button(QStringLiteral(" 送信 / F9"), QStringLiteral("ﾃﾞｰﾀ送信ﾎﾞﾀﾝ"));
    send_->setEnabled(false);  // until the sub-tab is entered
    txLamp_ = new LampWidget(QStringLiteral(" Tx "), Qt::red, false);
    txLamp_->setToolTip(QStringLiteral("送信表示"));
    rxLamp_ = new LampWidget(QStringLiteral(" Rx "), Qt::green, false);
    rxLamp_->setToolTip(QStringLiteral("受信表示"));

    auto* grid = new QGridLayout;
    grid->addWidget(rxLabel, 0, 0);
    grid->addWidget(rxClear, 0, 1, Qt::AlignRight);
    grid->addWidget(rx_, 1, 0, 1, 2);
    grid->addWidget(txLabel, 2, 0);
    grid->addWidget(txClear, 2, 1, Qt::AlignRight);
    grid->addWidget(tx_, 3, 0, 1, 2);

    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(inputLabel);
    inputRow->addStretch();
    inputRow->addWidget(sample1);
    inputRow->addWidget(sample2);
    inputRow->addWidget(inputClear);

    auto* sendRow = new QHBoxLayout;
    sendRow->addWidget(speedLabel);
    sendRow->addWidget(speed_);
    sendRow->addStretch();
    sendRow->addWidget(txLamp_);
    sendRow->addWidget(rxLamp_);
    sendRow->addWidget(send_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(inputRow);
    layout->addWidget(input_);
    layout->addLayout(colourRow);
    layout->addLayout(sendRow);
    layout->addStretch();

    // Each action reaches the logic only once it is bound.
    auto run = [this](std::function<void(Bulletin&)> op) {
        // op is moved into the handler, and bulletin_ is checked at trigger time rather than at
        // connect time, so a later bind() still takes effect.
        return [this, op = std::move(op)] {
            if (bulletin_) op(*bulletin_);
        };
    };
    connect(rxClear, &QPushButton::clicked, this, run([](Bulletin& x) { x.clearReceive(); }));
    connect(txClear, &QPushButton::clicked, this, run([](Bulletin& x) { x.clearTransmit(); }));
    connect(inputClear, &QPushButton::clicked, this, run([](Bulletin& x) { x.clearInput(); }));
    connect(send_, &QPushButton::clicked, this, run([](Bulletin& x) { x.send(); }));
    connect(sample1, &QPushButton::clicked, this, [this] {
        if (bulletin_) bulletin_->sampleButton(1);
    });
    connect(sample2, &QPushButton::clicked, this, [this] {
        if (bulletin_) bulletin_->sampleButton(2);
    });
    connect(input_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (bulletin_) bulletin_->inputEdited(tx(t));
    });
    connect(input_, &QLineEdit::returnPressed, this, [this] {
        // A disabled send button, as on a receive-only model, also blocks Enter; enterPressed then
        // empties the field after sending.
        if (bulletin_ && send_->isEnabled()) bulletin_->enterPressed();
    });
    connect(speed_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int v) {
        if (bulletin_) bulletin_->speedChanged(v);
    });

    // The context menu repeats the F6..F9 actions with the same bind-checked wrappers.
    menu_ = makeShortcutMenu(this, {{QStringLiteral("受信ﾃﾞｨｽﾌﾟﾚｲ消去"), Qt::Key_F6,
                                     run([](Bulletin& x) { x.clearReceive(); })},
                                    {QStringLiteral("送信ﾃﾞｨｽﾌﾟﾚｲ消去"), Qt::Key_F7,
                                     run([](Bulletin& x) { x.clearTransmit(); })},
                                    {QStringLiteral("ｲﾝﾌﾟｯﾄﾗｲﾝ消去"), Qt::Key_F8,
                                     run([](Bulletin& x) { x.clearInput(); })},
                                    {QStringLiteral("送信"), Qt::Key_F9, [this] {
                                         if (bulletin_ && send_->isEnabled()) bulletin_->send();
                                     }}});
}

void BulletinPage::bind(Bulletin* bulletin) {
    // The page does not own the Bulletin; passing nullptr turns every handler back into a no-op.
    bulletin_ = bulletin;
}

void BulletinPage::contextMenuEvent(QContextMenuEvent* event) {
    // menu_ is always built in the constructor.
    menu_->exec(event->globalPos());
}

void BulletinPage::showIndicator(Indicator which, bool lit) {
    // Both checks run independently, and any other indicator is ignored.
    if (which == Indicator::BulletinTx) txLamp_->setLit(lit);
    if (which == Indicator::BulletinRx) rxLamp_->setLit(lit);
}

LedDisplayView& BulletinPage::receiveDisplay() {
    // Bulletin writes colour, speed and text straight to these widgets.
    return *rx_;
}

LedDisplayView& BulletinPage::transmitDisplay() {
    return *tx_;
}

void BulletinPage::showInput(const Text& text) {
    // QLineEdit emits textEdited only for user edits, not for setText, so this never loops back
    // into inputEdited.
    input_->setText(qs(text));
}

void BulletinPage::setSendEnabled(bool enabled) {
    // The only place that can enable sending after construction.
    send_->setEnabled(enabled);
}

}  // namespace zq2
