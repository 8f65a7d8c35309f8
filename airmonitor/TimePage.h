#pragma once
// The time-domain page: the time graph, the start/stop switch and progress bar, the
// channel list, sample count and sampling time, the station, item and mode groups,
// the point and line boxes, and the threshold slider.

#include <QWidget>

#include "airmonitor/TimeSampling.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;

namespace zq2 {

class TimeChartWidget;
class ProgressBarWidget;

class TimePage : public QWidget, public SamplingPageView {
    Q_OBJECT
public:
    // bottomReserve: room kept free below the graph's left part for the route panel.
    TimePage(int bottomReserveWidth, int bottomReserveHeight, QWidget* parent = nullptr);
    void bind(TimeSampling* sampling);

    TimeChartWidget* chart() const { return chart_; }
    QPushButton* switchButton() const { return switch_; }
    QComboBox* channelList() const { return channel_; }
    QSpinBox* sampleCountBox() const { return count_; }
    QSpinBox* samplingTimeBox() const { return time_; }
    QButtonGroup* stationGroup() const { return station_; }
    QButtonGroup* itemGroup() const { return item_; }
    QButtonGroup* modeGroup() const { return mode_; }
    QCheckBox* pointBox() const { return points_; }
    QCheckBox* lineBox() const { return lines_; }
    QSlider* thresholdSlider() const { return slider_; }
    ProgressBarWidget* progressBar() const { return progress_; }

    // SamplingPageView
    void showSwitch(bool on) override;
    void setSwitchEnabled(bool enabled) override;
    void setProgressRange(int min, int max) override;
    void setProgress(int value) override;
    void setChannelList(int min, int max, int channel) override;
    void showChannel(int channel) override;
    void setChannelListEnabled(bool enabled) override;
    void showSampleCount(int count) override;
    void showSamplingTime(int minimum, int value) override;
    void showThreshold(int dbm) override;
    void focusThreshold() override;

private:
    QWidget* buildControls();

    TimeSampling* sampling_ = nullptr;
    TimeChartWidget* chart_;
    ProgressBarWidget* progress_;
    QPushButton* switch_;
    QComboBox* channel_;
    QSpinBox* count_;
    QSpinBox* time_;
    QButtonGroup* station_;
    QButtonGroup* item_;
    QButtonGroup* mode_;
    QCheckBox* points_;
    QCheckBox* lines_;
    QSlider* slider_;
    QLabel* sliderValue_;
};

}  // namespace zq2
