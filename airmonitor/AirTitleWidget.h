#pragma once
// The air monitor's title fields in the top panel: user memo, file name and
// date/time with their clear and fetch buttons, "書込み" and "再読込".

#include <QTimer>
#include <QWidget>
#include <functional>

#include "airmonitor/AirTitles.h"

class QLineEdit;
class QPushButton;

namespace zq2 {

class AirTitleWidget : public QWidget, public TitleFieldsView {
    Q_OBJECT
public:
    explicit AirTitleWidget(QWidget* parent = nullptr);
    void bind(AirTitles* titles) { titles_ = titles; }
    // Where the model list's text comes from.
    std::function<Text()> modelText;

    QLineEdit* memoEdit() const { return memo_; }
    QLineEdit* fileNameEdit() const { return file_; }
    QLineEdit* dateEdit() const { return date_; }
    QPushButton* writeButton() const { return write_; }
    QPushButton* reloadButton() const { return reload_; }
    // "再読込" enabled and flashing after a graph file was loaded, or disabled.
    void setReloadArmed(bool armed);

    // TitleFieldsView
    Text memo() const override;
    Text fileName() const override;
    Text dateTime() const override;
    void setMemo(const Text& text) override;
    void setFileName(const Text& text) override;
    void setDateTime(const Text& text) override;
    void focusMemo() override;
    void focusFileName() override;
    Text currentDateTime() const override;
    Text modelListText() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AirTitles* titles_ = nullptr;
    QLineEdit* memo_;
    QLineEdit* file_;
    QLineEdit* date_;
    QPushButton* write_;
    QPushButton* reload_;
    QTimer* flash_;
};

}  // namespace zq2
