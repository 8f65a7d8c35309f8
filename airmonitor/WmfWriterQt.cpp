/*
 * Turns a recorded chart picture into Windows-metafile bytes. WmfRecorder reserves room for the
 * placeable and standard headers, writes setup records and three base objects, then draws each
 * shape, wrapping clipped runs in a saved state and creating pens, brushes and fonts only when
 * their key changes. The uwmf handle table hands out object indices and records the peak count.
 * After the end record the headers are filled from the final size, that peak and the largest
 * record, and any record that could not be built makes the whole result empty.
 */
#include "airmonitor/WmfWriterQt.h"

#include <uwmf.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>

#include "airmonitor/MetafileBitsQt.h"
#include "base/Cp932.h"

namespace zq2 {

namespace {

constexpr std::size_t kPlaceableBytes = 22;
constexpr std::size_t kHeaderBytes = 18;
constexpr uint32_t kNone = UINT32_MAX;  // no object made yet
constexpr int kMaxPoints = 8000;        // points per record, well inside a record's limits

// Coordinates out of 16-bit range are clamped, not wrapped: 40000 becomes 32767 and -40000 becomes
// -32768.
int16_t c16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

U_POINT16 pt(int x, int y) {
    return point16_set(c16(x), c16(y));
}

U_RECT16 rect16(int left, int top, int right, int bottom) {
    return U_RECT16_set(pt(left, top), pt(right, bottom));
}

std::vector<U_POINT16> points(const QPolygon& p) {
    std::vector<U_POINT16> out;
    for (const QPoint& q : p)
        out.push_back(pt(q.x(), q.y()));
    return out;
}

// Writes little-endian into bytes already reserved; the string must be long enough.
void putWord(std::string& s, std::size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xff);
    s[at + 1] = static_cast<char>(v >> 8);
}

void putLong(std::string& s, std::size_t at, uint32_t v) {
    putWord(s, at, static_cast<uint16_t>(v & 0xffff));
    putWord(s, at + 2, static_cast<uint16_t>(v >> 16));
}

using PenKey = std::tuple<QRgb, int, int>;
using FontKey = std::tuple<QString, int, int, bool, int, bool>;

class WmfRecorder {
public:
    explicit WmfRecorder(const MetafilePicture& picture) : picture_(picture) {
        wmf_htable_create(128, 128, &handles_);
    }
    ~WmfRecorder() { wmf_htable_free(&handles_); }

    std::string run() {
        // Forty zero bytes hold the place of the placeable and standard headers until
        // finishHeaders fills them.
        out_.bytes().assign(kPlaceableBytes + kHeaderBytes, '\0');
        const QSize s = picture_.size;
        put(U_WMRSETWINDOWORG_set(pt(0, 0)));
        put(U_WMRSETWINDOWEXT_set(pt(s.width(), s.height())));
        put(U_WMRSETBKMODE_set(U_TRANSPARENT));
        put(U_WMRSETTEXTCOLOR_set(colourRef(Qt::black)));
        put(U_WMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
        // No stock objects here: an empty pen and brush and a plain font stay for the
        // whole file and are selected around every saved state.
        put(wcreatepenindirect_set(&basePen_, handles_,
                                   U_PEN_set(U_PS_NULL, 1, colourRef(Qt::black))));
        put(wcreatebrushindirect_set(&baseBrush_, handles_,
                                     U_WLOGBRUSH_set(U_BS_NULL, colourRef(Qt::black), 0)));
        U_FONT* font = U_FONT_set(-12, 0, 0, 0, 400, 0, 0, 0, U_ANSI_CHARSET, 0, 0, 0, 0,
                                  const_cast<char*>("Arial"));
        put(wcreatefontindirect_set(&baseFont_, handles_, font));
        std::free(font);
        // Creating does not select: pen_, brush_ and font_ are still kNone here, so release
        // selects all three base objects and deletes nothing.
        release();
        for (const MetaShape& shape : picture_.shapes) {
            setClip(shape.clip);
            std::visit([this](const auto& item) { draw(item); }, shape.item);
        }
        setClip(std::nullopt);
        release();  // the base objects stay selected to the end; the player releases them
        put(U_WMREOF_set());
        // Headers are written only when every record was built; otherwise the caller gets an empty
        // string.
        if (!ok_) return {};
        finishHeaders();
        return std::move(out_.bytes());
    }

private:
    void put(char* record) {
        if (!record) {
            ok_ = false;
            return;
        }
        uint32_t words = 0;
        std::memcpy(&words, record, 4);
        // The first four bytes of each record hold its length in 16-bit words, so 10 words copy 20
        // bytes; take still runs after an earlier failure but ok_ stays false.
        ok_ = out_.take(record, std::size_t(words) * 2) && ok_;
    }

    void finishHeaders() {
        std::string& b = out_.bytes();
        const QSize s = picture_.size;
        putLong(b, 0, 0x9AC6CDD7);
        putWord(b, 4, 0);
        putWord(b, 10, static_cast<uint16_t>(c16(s.width())));
        putWord(b, 12, static_cast<uint16_t>(c16(s.height())));
        putWord(b, 14, 96);  // units per inch: one unit per pixel at 96 dpi
        uint16_t check = 0;
        // The checksum is the XOR of the first ten little-endian words of the placeable header.
        for (std::size_t i = 0; i < 20; i += 2)
            check ^= static_cast<uint16_t>(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8);
        putWord(b, 20, check);
        const std::size_t h = kPlaceableBytes;
        putWord(b, h, 1);                     // in memory
        putWord(b, h + 2, kHeaderBytes / 2);  // header size in words
        putWord(b, h + 4, 0x0300);            // version
        putLong(b, h + 6, static_cast<uint32_t>((b.size() - h) / 2));
        // The peak number of handles in use is stored as the object count, which the player passes
        // to setTableSize.
        putWord(b, h + 10, static_cast<uint16_t>(handles_->peak));
        putLong(b, h + 12, static_cast<uint32_t>(out_.largest() / 2));
        putWord(b, h + 16, 0);
    }

    void setClip(const std::optional<QRect>& clip) {
        if (clip == clip_) return;
        // Objects made inside the saved state are deleted before the restore, and the key caches
        // are cleared so the next shape selects afresh.
        release();
        if (clip_) put(U_WMRRESTOREDC_set(-1));
        // Restoring brings back an earlier text colour, so the remembered one is dropped and the
        // next text sets it again.
        textColour_.reset();
        if (clip) {
            // Each clip is intersected inside its own saved state, so restoring with -1 returns to
            // the unclipped state before the next clip.
            put(U_WMRSAVEDC_set());
            put(U_WMRINTERSECTCLIPRECT_set(rect16(clip->left(), clip->top(),
                                                  clip->left() + clip->width(),
                                                  clip->top() + clip->height())));
        }
        clip_ = clip;
    }

    // Selects the base objects and deletes those made for shapes.
    void release() {
        const std::pair<uint32_t*, uint32_t> kinds[] = {
            {&pen_, basePen_}, {&brush_, baseBrush_}, {&font_, baseFont_}};
        // Already on the base object: nothing is written for that kind. An object still kNone is
        // switched to its base without a delete.
        for (auto [current, base] : kinds) {
            if (*current == base) continue;
            put(wselectobject_set(base, handles_));
            if (*current != kNone) put(wdeleteobject_set(current, handles_));
            *current = base;
        }
        penKey_.reset();
        brushKey_.reset();
        fontKey_.reset();
    }

    // Selects `created` in place of `*current`, deleting the one before unless it is a base.
    void replace(uint32_t* current, uint32_t created, uint32_t base) {
        // The new object is selected before the old one is deleted, so the deleted object is never
        // the selected one.
        put(wselectobject_set(created, handles_));
        if (*current != base) put(wdeleteobject_set(current, handles_));
        *current = created;
    }

    void selectPen(const MetaPen& pen) {
        // An invalid colour means no pen; its key uses 0 and the null style so repeated empty pens
        // are recognised as unchanged.
        const PenKey key{pen.colour.isValid() ? pen.colour.rgb() : 0, pen.width,
                         pen.colour.isValid() ? penStyle(pen.style) : U_PS_NULL};
        if (penKey_ == key) return;
        penKey_ = key;
        if (!pen.colour.isValid()) {
            if (pen_ != basePen_) replace(&pen_, basePen_, basePen_);
            return;
        }
        uint32_t h = 0;
        put(wcreatepenindirect_set(&h, handles_,
                                   U_PEN_set(penStyle(pen.style), static_cast<uint16_t>(pen.width),
                                             colourRef(pen.colour))));
        replace(&pen_, h, basePen_);
    }

    void selectBrush(const QColor& colour) {
        // QColor::rgb always sets alpha to 0xff, so 0x01000000 cannot match a valid colour and
        // marks the empty brush.
        const QRgb key = colour.isValid() ? colour.rgb() : 0x01000000;
        if (brushKey_ == key) return;
        brushKey_ = key;
        if (!colour.isValid()) {
            if (brush_ != baseBrush_) replace(&brush_, baseBrush_, baseBrush_);
            return;
        }
        uint32_t h = 0;
        put(wcreatebrushindirect_set(&h, handles_,
                                     U_WLOGBRUSH_set(U_BS_SOLID, colourRef(colour), 0)));
        replace(&brush_, h, baseBrush_);
    }

    void selectFont(const MetaText& t, bool ascii) {
        const FontKey key{t.family, t.pixelSize, t.weight, t.italic, t.angle, ascii};
        if (fontKey_ == key) return;
        fontKey_ = key;
        // Face names are limited to 31 bytes of CP932; a family that cannot be converted falls
        // back to Arial.
        std::string face = toCp932(t.family.left(31).toStdU16String()).value_or("Arial");
        face.resize(std::min<std::size_t>(face.size(), 31));
        U_FONT* font =
            U_FONT_set(c16(-t.pixelSize), 0, c16(t.angle), c16(t.angle), c16(t.weight), t.italic, 0,
                       0, ascii ? U_ANSI_CHARSET : U_SHIFTJIS_CHARSET, 0, 0, 0, 0, face.data());
        uint32_t h = 0;
        put(wcreatefontindirect_set(&h, handles_, font));
        std::free(font);
        replace(&font_, h, baseFont_);
    }

    void draw(const MetaLine& line) {
        selectPen(line.pen);
        // Long lines go out in pieces that share their end points.
        for (int at = 0; at + 1 < line.points.size(); at += kMaxPoints - 1) {
            const auto pts = points(line.points.mid(at, kMaxPoints));
            put(U_WMRPOLYLINE_set(static_cast<uint16_t>(pts.size()), pts.data()));
        }
    }

    void draw(const MetaFill& fill) {
        selectPen(fill.pen);
        selectBrush(fill.brush);
        if (fill.polygons.isEmpty()) return;
        if (fill.rectangle) {
            const QRect r = fill.polygons[0].boundingRect();
            // QRect::right is left + width - 1, so adding 1 gives the exclusive right and bottom
            // edges.
            put(U_WMRRECTANGLE_set(rect16(r.left(), r.top(), r.right() + 1, r.bottom() + 1)));
            return;
        }
        QPolygon all;
        std::vector<uint16_t> counts;
        for (const QPolygon& p : fill.polygons) {
            // Each polygon is cut to its first 8000 points; counts keep step with the points
            // appended to all.
            all += p.mid(0, kMaxPoints);
            counts.push_back(static_cast<uint16_t>(std::min(p.size(), kMaxPoints)));
        }
        const auto pts = points(all);
        if (counts.size() == 1) {
            put(U_WMRPOLYGON_set(counts[0], pts.data()));
        } else {
            put(U_WMRPOLYPOLYGON_set(static_cast<uint16_t>(counts.size()), counts.data(),
                                     pts.data()));
        }
    }

    void draw(const MetaText& text) {
        const bool ascii = std::all_of(text.text.begin(), text.text.end(),
                                       [](QChar c) { return c.unicode() < 0x80; });
        // Characters outside the code page go out as '?', as a Japanese system's own would.
        std::string bytes;
        for (QChar c : text.text)
            bytes += toCp932(std::u16string(1, c.unicode())).value_or("?");
        // Lengths above 0x7fff would not fit the record's signed 16-bit length, and empty text is
        // not written.
        if (bytes.empty() || bytes.size() > 0x7fff) return;
        selectFont(text, ascii);
        // Text colour is written only when it differs from the last one written in the current
        // saved state.
        if (textColour_ != text.colour.rgb()) {
            put(U_WMRSETTEXTCOLOR_set(colourRef(text.colour)));
            textColour_ = text.colour.rgb();
        }
        // No options, no spacing array and an empty rectangle: the text is drawn at the origin
        // with the baseline-left alignment set in run.
        put(U_WMREXTTEXTOUT_set(pt(text.origin.x(), text.origin.y()),
                                static_cast<int16_t>(bytes.size()), 0, bytes.data(), nullptr,
                                rect16(0, 0, 0, 0)));
    }

    void draw(const MetaImage& image) {
        const QImage& img = image.image;
        Dib dib(img);
        const QRect& t = image.target;
        // The whole image is the source, scaled to the target rectangle with RGB colours, the only
        // usage the player draws.
        put(U_WMRSTRETCHDIB_set(pt(t.x(), t.y()), pt(t.width(), t.height()), pt(0, 0),
                                pt(img.width(), img.height()), U_DIB_RGB_COLORS, U_SRCCOPY,
                                dib.info, dib.size(), dib.pixels.data()));
    }

    const MetafilePicture& picture_;
    WMFHANDLES* handles_ = nullptr;
    RecordBuffer out_;
    bool ok_ = true;
    std::optional<QRect> clip_;
    uint32_t basePen_ = 0, baseBrush_ = 0, baseFont_ = 0;
    uint32_t pen_ = kNone, brush_ = kNone, font_ = kNone;
    // Keys of the selected pen, brush and font; empty after release, forcing the next shape to
    // select again.
    std::optional<PenKey> penKey_;
    std::optional<QRgb> brushKey_;
    std::optional<FontKey> fontKey_;
    std::optional<QRgb> textColour_;
};

}  // namespace

std::string wmfBytes(const MetafilePicture& picture) {
    return WmfRecorder(picture).run();
}

}  // namespace zq2
