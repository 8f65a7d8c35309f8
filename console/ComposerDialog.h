#pragma once
// TAssignForm1, " 送信ｺﾏﾝﾄﾞ自動作成": the fixed-size window that generates the
// composer's data (size, character or random characters).

#include <QDialog>

#include "console/Composer.h"

class QLineEdit;
class QPushButton;
class QSlider;

namespace zq2 {

class ComposerDialog : public QDialog, public ComposerWindowView {
    Q_OBJECT
public:
    // owner: the main window the dialog is centred on.
    explicit ComposerDialog(QWidget* owner);
    void bind(ComposerWindow* window) { window_ = window; }

    // ComposerWindowView
    void showSize(const Text& hex, const Text& decimal) override;
    void showCharacter(const Text& character, const Text& hex) override;
    void showGenerated(const Text& text) override;
    bool execModal() override;

    QSlider* sizeSlider() const { return size_; }
    QSlider* characterSlider() const { return character_; }
    QLineEdit* generatedBox() const { return generated_; }
    QPushButton* sameButton() const { return same_; }
    QPushButton* randomButton() const { return random_; }
    QPushButton* okButton() const { return ok_; }

private:
    QWidget* owner_;
    ComposerWindow* window_ = nullptr;
    QSlider* character_;
    QLineEdit* characterBox_;
    QLineEdit* characterHex_;
    QSlider* size_;
    QLineEdit* sizeHex_;
    QLineEdit* sizeDecimal_;
    QLineEdit* generated_;
    QPushButton* random_;
    QPushButton* same_;
    QPushButton* ok_;
};

}  // namespace zq2
