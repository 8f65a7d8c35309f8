/*
 * Builds the channel-change group: the route-test button, the read-only judgement field, the three
 * change buttons, and the hex and decimal channel spinners with the EEPROM box. Below it the page
 * embeds the continuous-send widget and a read-only instructions panel. Every user action goes to
 * the bound ChannelChange, and is dropped while none is bound. ChannelChange answers through the
 * ChannelChangeView overrides. Those overrides block spinner signals, so a value set by the model
 * never comes back to it as a user edit.
 */
#include "linktests/VariousFunctionsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/QtText.h"
#include "linktests/ContinuousSendWidget.h"

namespace zq2 {

namespace {

// Lines end in CR LF. Its first line also serves as the panel's accessible name.
constexpr char16_t kInstructions[] =
    u"■各種機能について\r\n"
    u"このﾍﾟｰｼﾞではﾁｬﾝﾈﾙ変更、連続ﾃｽﾄﾃﾞｰﾀ送信、連番ﾊﾟｹｯﾄ送信、連続ｺﾏﾝﾄﾞ送信が行えます。\r\n"
    u"始めにﾙｰﾄ設定ﾊﾟﾈﾙでﾙｰﾄを設定して下さい。\r\n"
    u"\r\n"
    u"■ﾁｬﾝﾈﾙ変更\r\n"
    u"全局変更は発信局、中継局、目的局の全てのﾁｬﾝﾈﾙを変更します。"
    u"目的局変更は目的局のみを変更します（遠隔地から行う場合に使用します）。\r\n"
    u"変更の前に電波状況を確認して下さい。\r\n"
    u"(1) ﾙｰﾄﾃｽﾄ: 255ﾊﾞｲﾄのﾃﾞｰﾀを送信し、目的局から正しく戻ると変更ﾎﾞﾀﾝが3秒間有効になります。\r\n"
    u"(2) 判定: ﾃﾞｰﾀが戻ったことを表示します。\r\n"
    u"(3) 変更ﾎﾞﾀﾝのどちらかを押します。\r\n"
    u"\r\n"
    u"■連続ﾃｽﾄﾃﾞｰﾀ送信\r\n"
    u"発信局あるいは目的局から送信時間（10～2550秒）の間ﾃｽﾄﾃﾞｰﾀを送信します。"
    u"目的局からの送信は途中で止められません。\r\n"
    u"■連番ﾊﾟｹｯﾄ送信\r\n"
    u"(1)でﾃﾞｰﾀを設定し、(2)で4桁の連番付きのﾊﾟｹｯﾄを目的局へ送信します。"
    u"ｲﾝﾀｰﾊﾞﾙの目安は t=2.08ms×n+100ms です。\r\n"
    u"■ｺﾏﾝﾄﾞ連続送信\r\n"
    u"ﾃﾞｰﾀ入力ﾗｲﾝ1のｺﾏﾝﾄﾞをｲﾝﾀｰﾊﾞﾙごとに送信します。\r\n";

QPushButton* button(const CaptionHint& text, QWidget* parent) {
    auto* b = new QPushButton(qs(text.caption), parent);
    b->setToolTip(qs(text.hint));
    // Auto-default is off, so a focused button does not become the one Enter presses when the page
    // sits inside a dialog.
    b->setAutoDefault(false);
    return b;
}

// Two upper-case hex digits, as the module writes channels.
class HexSpinBox : public QSpinBox {
public:
    // Base 16 makes the spin box parse typed text as hex. The override controls how the value is
    // shown.
    explicit HexSpinBox(QWidget* parent) : QSpinBox(parent) { setDisplayIntegerBase(16); }

protected:
    QString textFromValue(int value) const override {
        // Zero-padded to two upper-case digits: 10 shows as "0A", 255 as "FF".
        return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
};

QSpinBox* spinner(const CaptionHint& text, int base, QWidget* parent) {
    // Any base other than 16 gives a plain decimal spin box.
    QSpinBox* s = base == 16 ? new HexSpinBox(parent) : new QSpinBox(parent);
    s->setToolTip(qs(text.hint));
    // The caption is shown by a separate QLabel, so here it only becomes the accessible name.
    s->setAccessibleName(qs(text.caption));
    return s;
}

}  // namespace

VariousFunctionsPage::VariousFunctionsPage(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(qs(kChannelChangeGroup), this);
    auto* grid = new QGridLayout(group);
    routeTest_ = button(kRouteTestButton, group);
    result_ = new QLineEdit(group);
    result_->setReadOnly(true);
    result_->setToolTip(qs(kJudgementField.hint));
    auto* judgement = new QLabel(qs(kJudgementField.caption), group);
    judgement->setBuddy(result_);
    all_ = button(kAllStationsButton, group);
    destination_ = button(kDestinationChangeButton, group);
    source_ = button(kSourceChangeButton, group);
    grid->addWidget(routeTest_, 0, 0);
    grid->addWidget(judgement, 0, 1);
    grid->addWidget(result_, 0, 2);
    grid->addWidget(all_, 1, 0);
    grid->addWidget(destination_, 1, 1, 1, 2);
    grid->addWidget(new QLabel(qs(kThreeSecondNote), group), 2, 0, 1, 3);

    auto* channelGroup = new QGroupBox(qs(kNewChannelGroup.caption), group);
    channelGroup->setToolTip(qs(kNewChannelGroup.hint));
    auto* channelGrid = new QGridLayout(channelGroup);
    hex_ = spinner(kHexSpinner, 16, channelGroup);
    decimal_ = spinner(kDecimalSpinner, 10, channelGroup);
    channelGrid->addWidget(new QLabel(qs(kHexSpinner.caption), channelGroup), 0, 0);
    channelGrid->addWidget(hex_, 0, 1);
    channelGrid->addWidget(new QLabel(qs(kDecimalSpinner.caption), channelGroup), 1, 0);
    channelGrid->addWidget(decimal_, 1, 1);
    eeprom_ = new QCheckBox(qs(kEepromBox.caption), channelGroup);
    eeprom_->setToolTip(qs(kEepromBox.hint));
    channelGrid->addWidget(eeprom_, 2, 0, 1, 2);
    // The new-channel box fills column 3 across rows 0–2, and the source-change button sits under
    // it in row 3.
    grid->addWidget(channelGroup, 0, 3, 3, 1);
    grid->addWidget(source_, 3, 3);
    column->addWidget(group);
    continuous_ = new ContinuousSendWidget(this);
    column->addWidget(continuous_);

    auto* instructions = new QPlainTextEdit(qs(kInstructions), this);
    instructions->setReadOnly(true);
    // The name is the text before the first CR.
    instructions->setAccessibleName(qs(kInstructions).section(QLatin1Char('\r'), 0, 0));
    // Stretch factor 1 gives the instructions panel all spare height.
    column->addWidget(instructions, 1);

    // Each handler checks change_, because clicks before bind() have nowhere to go and are
    // ignored.
    connect(routeTest_, &QPushButton::clicked, this, [this] {
        if (change_) change_->routeTest();
    });
    connect(all_, &QPushButton::clicked, this, [this] {
        if (change_) change_->changeAllStations();
    });
    connect(destination_, &QPushButton::clicked, this, [this] {
        if (change_) change_->changeDestination();
    });
    connect(source_, &QPushButton::clicked, this, [this] {
        if (change_) change_->changeSource();
    });
    connect(eeprom_, &QCheckBox::toggled, this, [this](bool on) {
        if (change_) change_->setEeprom(on);
    });
    // Both spinners report the same channel. showChannel then brings the other spinner into line.
    for (QSpinBox* s : {hex_, decimal_}) {
        connect(s, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
            if (change_) change_->channelChanged(v);
        });
    }
}

void VariousFunctionsPage::showResult(const Text& text) {
    result_->setText(qs(text));
}

void VariousFunctionsPage::enableRemoteButtons(bool enabled) {
    all_->setEnabled(enabled);
    // Only these two buttons follow the route-test result. Route test and source change stay as
    // they were.
    destination_->setEnabled(enabled);
}

void VariousFunctionsPage::showChannel(int channel) {
    // The spinner being typed into already holds the value: its text is left alone.
    for (QSpinBox* s : {hex_, decimal_}) {
        if (s->value() == channel) continue;
        // Without the blocker, setValue would emit valueChanged and send the model's own value
        // back to channelChanged.
        const QSignalBlocker quiet(s);
        s->setValue(channel);
    }
}

void VariousFunctionsPage::setChannelRange(int min, int max) {
    for (QSpinBox* s : {hex_, decimal_}) {
        // setRange clamps an out-of-range value, and the blocker keeps that clamp from reaching
        // channelChanged. Example: with value 5, a range of 0x10..0x20 silently makes it 16.
        const QSignalBlocker quiet(s);
        s->setRange(min, max);
    }
}

}  // namespace zq2
