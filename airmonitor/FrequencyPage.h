#pragma once
// The frequency-domain page: the spectrum graph, the start/stop switch and progress
// bar, the start and end channel lists, the measuring-station and RSSI-method groups,
// peak display and clear, and the threshold slider.

#include <QWidget>

#include "airmonitor/FrequencySweep.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace zq2 {

class SpectrumChartWidget;
class ProgressBarWidget;

class FrequencyPage : public QWidget, public SweepPageView {
    Q_OBJECT
public:
    // bottomReserve: height kept free below the graph's left part for the route panel.
    explicit FrequencyPage(int bottomReserveWidth, int bottomReserveHeight,
                           QWidget* parent = nullptr);
    void bind(FrequencySweep* sweep);

    SpectrumChartWidget* chart() const { return chart_; }
    QPushButton* switchButton() const { return switch_; }
    QSlider* thresholdSlider() const { return slider_; }
    QComboBox* startList() const { return startList_; }
    QComboBox* endList() const { return endList_; }
    QButtonGroup* stationGroup() const { return station_; }
    QButtonGroup* methodGroup() const { return method_; }
    QCheckBox* peakBox() const { return peakBox_; }
    QPushButton* peakClearButton() const { return peakClear_; }
    ProgressBarWidget* progressBar() const { return progress_; }

    // SweepPageView
    void showSwitch(bool on) override;
    void setProgressRange(int min, int max) override;
    void setProgress(int value) override;
    void setProgressStyle(bool led) override;
    void setMethodGroupEnabled(bool enabled) override;
    void showStation(Station station) override;
    void setChannelLists(int min, int max, int start, int end) override;
    void showThreshold(int dbm) override;
    void focusThreshold() override;

private:
    QWidget* buildControls();

    FrequencySweep* sweep_ = nullptr;
    SpectrumChartWidget* chart_;
    ProgressBarWidget* progress_;
    QPushButton* switch_;
    QComboBox* startList_;
    QComboBox* endList_;
    QButtonGroup* station_;
    QButtonGroup* method_;
    QGroupBox* methodBox_;
    QCheckBox* peakBox_;
    QPushButton* peakClear_;
    QSlider* slider_;
    QLabel* sliderValue_;
};

}  // namespace zq2
