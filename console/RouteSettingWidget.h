#pragma once
// The group " ﾙｰﾄ情報設定 " below the console: the route into the route register,
// the register off, the route behind input line 1.

#include <QGroupBox>

class QPushButton;

namespace zq2 {

class RouteEditor;

class RouteSettingWidget : public QGroupBox {
    Q_OBJECT
public:
    explicit RouteSettingWidget(QWidget* parent = nullptr);
    void bind(RouteEditor* route) { route_ = route; }

    QPushButton* setRegisterButton() const { return set_; }
    QPushButton* disableRegisterButton() const { return disable_; }
    QPushButton* appendButton() const { return append_; }

private:
    RouteEditor* route_ = nullptr;
    QPushButton* set_;
    QPushButton* disable_;
    QPushButton* append_;
};

}  // namespace zq2
