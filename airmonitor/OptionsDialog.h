#pragma once
// The "Option" window: colour swatches of the terminal screen and both graphs, the
// two "初期値" buttons, the clipboard picture type, "設定の保存" and "OK". Stays on
// top and does not block the main window; Esc closes it.

#include <QDialog>
#include <array>

#include "airmonitor/DisplayOptions.h"

class QButtonGroup;
class QPushButton;

namespace zq2 {

class OptionsDialog : public QDialog, public DisplayOptionsView {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* parent = nullptr);
    // `iniPath` is read when "設定の保存" is pressed.
    void bind(DisplayOptions* options, std::function<std::string()> iniPath);

    QPushButton* swatch(std::size_t index) const { return swatches_.at(index); }
    QPushButton* resetButton(SwatchGroup group) const;
    QPushButton* saveButton() const { return save_; }
    QPushButton* okButton() const { return ok_; }
    QButtonGroup* clipboardGroup() const { return clipboard_; }

    // DisplayOptionsView
    void showSwatch(std::size_t index, Colour colour) override;
    void showClipboardType(int type) override;
    std::optional<Colour> askColour(Colour current) override;
    void closeWindow() override { close(); }

private:
    QWidget* buildScreenPage();
    QWidget* buildAirPage();
    QWidget* swatchGroup(SwatchGroup group, const char16_t* title, bool withReset);

    DisplayOptions* options_ = nullptr;
    std::function<std::string()> iniPath_;
    std::array<QPushButton*, kSwatches.size()> swatches_{};
    QPushButton* resetFrequency_ = nullptr;
    QPushButton* resetTime_ = nullptr;
    QButtonGroup* clipboard_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace zq2
