#pragma once
// The graph of the page shown as a picture file ("ｸﾞﾗﾌを画像ﾌｧｲﾙとして保存", Ctrl+G),
// on the clipboard ("ｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰ", Ctrl+C) and on paper ("ｸﾞﾗﾌ印刷", Ctrl+P).

#include <array>
#include <optional>
#include <string>

#include "base/Platform.h"
#include "base/SharedState.h"

namespace zq2 {

class TitleFieldsView;
enum class AirPage;

enum class PictureType { Emf = 0, Wmf = 1, Bmp = 2, Jpeg = 3 };

struct PictureFormat {
    const char16_t* title;      // of the save dialog
    const char16_t* extension;  // added to the file name edit
    const char16_t* filter;
};
inline constexpr std::array<PictureFormat, 4> kPictureFormats{{
    {u"Graph save as EMF", u".emf", u"AirMonitor EMF files (*.emf)|*.emf"},
    {u"Graph save as WMF", u".wmf", u"AirMonitor WMF files (*.wmf)|*.wmf"},
    {u"Graph save as BMP", u".bmp", u"AirMonitor BMP files (*.bmp)|*.bmp"},
    {u"Graph save as JPEG", u".jpg", u"AirMonitor JPEG files (*.jpg)|*.jpg"},
}};

inline constexpr char16_t kImageTypeCaption[] = u"  Image type";
inline constexpr char16_t kImageTypeGroup[] = u" ｲﾒｰｼﾞﾀｲﾌﾟ ";
inline constexpr std::array<const char16_t*, 4> kImageTypes{u"EMF", u"WMF", u"BMP", u"JPG"};
inline constexpr char16_t kPictureSaveError[] = u"画像ﾌｧｲﾙを保存できません。\n";

class GraphExportView {
public:
    virtual ~GraphExportView() = default;
    // The air-monitor page whose graph is concerned.
    virtual AirPage activeAirPage() const = 0;
    // The image-type chooser, modal; closing it in any way confirms the type shown.
    virtual PictureType askPictureType() = 0;
    // The save dialog (asks before overwriting); nullopt when cancelled.
    virtual std::optional<std::string> askPicturePath(const PictureFormat& format,
                                                      const std::string& proposed) = 0;
    // Writes the graph; false with the reason when it cannot.
    virtual bool writePicture(AirPage graph, PictureType type, const std::string& path,
                              std::string& error) = 0;
    // Clipboard picture type 0 metafile, 1 Windows metafile, 2 bitmap.
    virtual void copyPicture(AirPage graph, int clipboardType) = 0;
    // The print dialog, then the graph on the printer.
    virtual void print(AirPage graph) = 0;
    virtual void repaintGraphs() = 0;
};

class GraphExport {
public:
    GraphExport(SharedState& state, Platform& platform, TitleFieldsView& titles,
                GraphExportView& view)
        : state_(state), platform_(platform), titles_(titles), view_(view) {}

    void savePicture();                       // Ctrl+G
    void copyToClipboard(int clipboardType);  // Ctrl+C, in the options' type
    void print();                             // Ctrl+P

private:
    SharedState& state_;
    Platform& platform_;
    TitleFieldsView& titles_;
    GraphExportView& view_;
};

}  // namespace zq2
