#pragma once
// The controls both air-monitor pages are built from: the start/stop switch, channel
// lists, radio groups, the threshold slider with its value, and the page's layout of
// graph, route-panel room, progress bar and control column.

#include <initializer_list>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;

namespace zq2 {

struct CaptionHintText;

// Channel list entries min..max in decimal, showing `value`.
void fillChannelList(QComboBox* list, int min, int max, int value);
// A switch button's look: "スタート" when off, "ストップ" when on.
void showSwitchState(QPushButton* button, bool on);
QPushButton* makeSwitchButton(QWidget* parent);
QSlider* makeThresholdSlider(QWidget* parent, QLabel** valueLabel);
// The slider and its "dBm" value in their captioned group.
QGroupBox* thresholdBox(QWidget* panel, QSlider* slider, QLabel* value);
// Shows `dbm` on the slider and its value without reporting a change.
void showThresholdValue(QSlider* slider, QLabel* value, int dbm);
// An editable channel list with its hint.
QComboBox* channelList(QWidget* parent, const CaptionHintText& text);
// A captioned group of radio buttons in a row, ids 0.. in order, `checked` ticked.
QGroupBox* radioGroup(QWidget* parent, const CaptionHintText& text, QButtonGroup* group,
                      std::initializer_list<const char16_t*> items, int checked);
// The graph over a strip that leaves room for the route panel beside the progress bar,
// with the control column on the right.
void layOutAirPage(QWidget* page, QWidget* chart, QWidget* progress, QWidget* controls,
                   int reserveWidth, int reserveHeight);

}  // namespace zq2
