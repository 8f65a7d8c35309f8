/*
 * Carries out the graph menu's picture save, clipboard copy and print. It asks the view for the
 * dialogs and the rendering, and after every save attempt it updates the shared last-file folder.
 */
#include "airmonitor/GraphExport.h"

#include <filesystem>

#include "airmonitor/AirMonitor.h"

namespace zq2 {

void GraphExport::savePicture() {
    const PictureType type = view_.askPictureType();
    const PictureFormat& format = kPictureFormats.at(static_cast<std::size_t>(type));
    const std::filesystem::path folder = std::filesystem::path(state_.LastFilePath).parent_path();
    // The proposed name is the title's file name plus the chosen type's extension, placed in the
    // folder of the last file.
    const std::string proposed = (folder / toUtf8(titles_.fileName() + format.extension)).string();
    const std::optional<std::string> path = view_.askPicturePath(format, proposed);
    if (path) {
        std::string error;
        if (!view_.writePicture(view_.activeAirPage(), type, *path, error)) {
            platform_.beep();
            platform_.messageBox(kPictureSaveError + fromUtf8(error));
        }
    }
    // Confirmed or not, the dialogs start next time where this one pointed.
    state_.LastFilePath =
        std::filesystem::path(path.value_or(proposed)).parent_path().string() + "/";
    view_.repaintGraphs();
}

void GraphExport::copyToClipboard(int clipboardType) {
    const auto context = state_.ScreenContext.load(std::memory_order_relaxed);
    // Only the frequency and time pages have a graph to copy. On any other screen context the key
    // does nothing, and so does a clipboard type outside 0..2.
    if (context != ContextFrequencyDomain && context != ContextTimeDomain) return;
    if (clipboardType < 0 || clipboardType > 2) return;
    view_.copyPicture(context == ContextFrequencyDomain ? AirPage::Frequency : AirPage::Time,
                      clipboardType);
}

void GraphExport::print() {
    view_.print(view_.activeAirPage());
}

}  // namespace zq2
