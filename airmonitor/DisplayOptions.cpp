/*
 * Keeps the options window's colours and clipboard picture type. It applies each change at once
 * and writes them all to the settings file on request. slot maps a kSwatches index to its storage:
 * graph colours go through the member pointer into the shared GraphColors, and the screen's font
 * and background colours live in font_ and back_. load, swatchClicked and reset each update the
 * storage, refresh the view if one is set and then call applyAll, so the screen and both graphs
 * always follow the stored colours.
 */
#include "airmonitor/DisplayOptions.h"

namespace zq2 {

void DisplayOptions::setView(DisplayOptionsView* view) {
    view_ = view;
    // The new view is filled at once; a null view is allowed, and showAll then does nothing.
    showAll();
}

// kSwatches.at throws for an index of 20 or more; the two screen swatches have no member pointer,
// so their key picks font_ (index 0) or back_ (index 1).
Colour& DisplayOptions::slot(std::size_t index) {
    const SwatchSpec& s = kSwatches.at(index);
    if (s.member) return colours_.*s.member;
    return s.key->key == setting::Font.key ? font_ : back_;
}

Colour DisplayOptions::colour(std::size_t index) const {
    return const_cast<DisplayOptions*>(this)->slot(index);
}

void DisplayOptions::load(const IniFile& ini) {
    for (std::size_t i = 0; i < kSwatches.size(); ++i)
        slot(i) = static_cast<Colour>(read(ini, *kSwatches[i].key)) & 0xFFFFFF;
    clipboardType_ = read(ini, setting::ClipBoardImageType);
    showAll();
    applyAll();
}

void DisplayOptions::showAll() {
    if (!view_) return;
    for (std::size_t i = 0; i < kSwatches.size(); ++i)
        view_->showSwatch(i, colour(i));
    view_->showClipboardType(clipboardType_);
}

void DisplayOptions::swatchClicked(std::size_t index) {
    if (!view_) return;
    // The dialog opens on the current colour; a cancel leaves the slot unchanged.
    if (std::optional<Colour> chosen = view_->askColour(colour(index))) {
        slot(index) = *chosen & 0xFFFFFF;
        view_->showSwatch(index, colour(index));
    }
    applyAll();  // also after a cancel: bars and gradients are redrawn as they were
}

void DisplayOptions::reset(SwatchGroup group) {
    for (std::size_t i = 0; i < kSwatches.size(); ++i) {
        // Screen swatches carry -1, so reset(SwatchGroup::Screen) changes no colour but still
        // redraws and reapplies.
        if (kSwatches[i].group == group && kSwatches[i].resetValue >= 0)
            slot(i) = static_cast<Colour>(kSwatches[i].resetValue);
    }
    showAll();
    applyAll();
}

bool DisplayOptions::save(const std::string& iniPath) {
    IniResult r = writeSettingsFile(iniPath, [this](IniFile& ini) {
        // Keys are written in the order of setting::ColourKeys, each matched to its swatch by key;
        // a key with no swatch writes nothing.
        for (const IntegerKey& key : setting::ColourKeys) {
            for (std::size_t i = 0; i < kSwatches.size(); ++i) {
                if (kSwatches[i].key->key == key.key) write(ini, key, static_cast<int>(colour(i)));
            }
        }
        write(ini, setting::ClipBoardImageType, clipboardType_);
    });
    // On failure the window stays open, so the user can retry.
    if (!r) {
        platform_.beep();
        platform_.messageBox(kSaveFailed + fromUtf8(r.error));
        return false;
    }
    if (view_) view_->closeWindow();
    return true;
}

void DisplayOptions::applyAll() {
    // The screen gets its two colours by value; applyGraphColours reads the GraphColors that slot
    // writes.
    targets_.applyScreenColours(font_, back_);
    targets_.applyGraphColours();
}

}  // namespace zq2
