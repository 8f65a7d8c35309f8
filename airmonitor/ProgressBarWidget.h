#pragma once
// The measurement progress bar: LED segments lit up to the value, or one point at it.

#include <QWidget>

namespace zq2 {

class ProgressBarWidget : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBarWidget(const QString& hint, QWidget* parent = nullptr);
    void setRange(int min, int max);
    void setValue(int value);
    void setLed(bool led);
    int value() const { return value_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    bool led() const { return led_; }
    QSize sizeHint() const override { return {200, 18}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int min_ = 0, max_ = 100, value_ = 0;
    bool led_ = true;
};

}  // namespace zq2
