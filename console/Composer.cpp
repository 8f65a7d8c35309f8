#include "console/Composer.h"

#include <algorithm>
#include <memory>
#include <random>

#include "console/Terminal.h"

namespace zq2 {

namespace {

// Printable codes without space, "~" and DEL.
constexpr unsigned kRandomFirst = 33;
constexpr unsigned kRandomLast = 125;

}  // namespace

ComposerWindow::Random ComposerWindow::systemRandom() {
    // The engine sits in a shared_ptr so every copy of the returned function draws from one
    // sequence; n must be at least 1.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return
        [engine](unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(*engine); };
}

ComposerWindow::ComposerWindow(ComposerOutput& out, ComposerWindowView* view, Random random)
    : out_(out), view_(nullptr), random_(random ? std::move(random) : systemRandom()) {
    setView(view);
}

void ComposerWindow::setView(ComposerWindowView* view) {
    view_ = view;
    if (!view_) return;
    view_->showSize(hex2(static_cast<unsigned>(size_)), decimal(size_));
    view_->showCharacter(Text(1, static_cast<char16_t>(character_)),
                         hex2(static_cast<unsigned>(character_)));
    view_->showGenerated(Text(static_cast<std::size_t>(size_), static_cast<char16_t>(character_)));
}

bool ComposerWindow::showModal() {
    return view_ && view_->execModal();
}

void ComposerWindow::sizeMoved(int size) {
    // Clamps the size to 0..255 and blanks the shown string; pending_ still holds the last
    // generated data.
    size_ = std::clamp(size, 0, 255);
    if (!view_) return;
    view_->showGenerated(Text());
    view_->showSize(hex2(static_cast<unsigned>(size_)), decimal(size_));
}

void ComposerWindow::characterMoved(int code) {
    character_ = std::clamp(code, 1, 255);
    if (!view_) return;
    view_->showGenerated(Text());
    view_->showCharacter(Text(1, static_cast<char16_t>(character_)),
                         hex2(static_cast<unsigned>(character_)));
}

void ComposerWindow::generateSame() {
    generated(Text(static_cast<std::size_t>(size_), static_cast<char16_t>(character_)));
}

void ComposerWindow::generateRandom() {
    Text s;
    for (int i = 0; i < size_; ++i)
        s.push_back(static_cast<char16_t>(kRandomFirst + random_(kRandomLast - kRandomFirst + 1) %
                                                             (kRandomLast - kRandomFirst + 1)));
    generated(s);
}

void ComposerWindow::generated(const Text& s) {
    // Any new generation withdraws previously accepted data until ok() is pressed again.
    out_.ComposerData.clear();
    if (view_) view_->showGenerated(s);
    pending_ = hex2(static_cast<unsigned>(size_)) + s;
}

void ComposerWindow::ok() {
    out_.ComposerData = pending_;
    out_.ComposerLength = size_;
}

Composer::Composer(Terminal& terminal, const RouteEditor& route, ComposerWindow& window,
                   ComposerGroupView& view)
    : terminal_(terminal), route_(route), window_(window), out_(window.output()), view_(view) {}

void Composer::chooseCommand(int choice) {
    choice_ = std::clamp(choice, 1, 3);
    view_.enableAckAndRoute(choice_ != 1);
}

void Composer::createData() {
    out_.ComposerData.clear();
    // If the window is closed without OK, ComposerData stays empty and the command is a bare "@DT"
    // plus any suffix.
    window_.showModal();
    Text cmd = u"@DT" + out_.ComposerData;
    if (choice_ != 1) {
        // Example: size 10 of 'P', choice 2, ACK on and register reference give
        // "@DT0APPPPPPPPPP/A".
        cmd += choice_ == 2 ? u'/' : u'%';
        cmd += ack_ ? u'A' : u'R';
        if (reference_ == RouteReference::Direct) cmd += route_.RouteText();
    }
    terminal_.setLineText(1, cmd);
    view_.focusLine1AtEnd();
}

}  // namespace zq2
