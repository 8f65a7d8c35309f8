/*
 * Turns a MetafilePicture into the bytes of an enhanced metafile. EmfRecorder writes the header
 * and fixed drawing settings, then each shape under its clip, then releases its objects and writes
 * the end record. Pens, brushes and fonts are created through libUEMF's handle table, and a cached
 * key skips recreating one equal to the one selected. ok_ collects every failure; any failure
 * makes the result an empty string. The header's byte count, record count and handle count are
 * filled in only after all records exist.
 */
#include "airmonitor/EmfWriterQt.h"

#include <uemf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>

#include "airmonitor/MetafileBitsQt.h"

namespace zq2 {

namespace {

U_RECTL rectl(const QRect& r) {
    // QRect's right() and bottom() are inclusive, so QRect(0,0,10,10) becomes (0,0)-(9,9).
    return rectl_set(point32_set(r.left(), r.top()), point32_set(r.right(), r.bottom()));
}

U_RECTL bounds(const QPolygon& p) {
    return rectl(p.boundingRect());
}

// The 16-bit point records are used only when the whole bounding box fits in int16.
bool fits16(const QPolygon& p) {
    const QRect b = p.boundingRect();
    return b.left() >= INT16_MIN && b.top() >= INT16_MIN && b.right() <= INT16_MAX &&
           b.bottom() <= INT16_MAX;
}

// Flattens every polygon into one point list in order, as poly-polygon records expect; clamping
// pins any value outside int16 to its limit.
std::vector<U_POINT16> points16(const QVector<QPolygon>& polygons) {
    std::vector<U_POINT16> out;
    for (const QPolygon& p : polygons)
        for (const QPoint& q : p)
            out.push_back(point16_set(static_cast<int16_t>(std::clamp(q.x(), -32768, 32767)),
                                      static_cast<int16_t>(std::clamp(q.y(), -32768, 32767))));
    return out;
}

std::vector<U_POINTL> points32(const QPolygon& p) {
    std::vector<U_POINTL> out;
    for (const QPoint& q : p)
        out.push_back(point32_set(q.x(), q.y()));
    return out;
}

using PenKey = std::tuple<QRgb, int, int>;
using FontKey = std::tuple<QString, int, int, bool, int, bool>;

class EmfRecorder {
public:
    explicit EmfRecorder(const MetafilePicture& picture) : picture_(picture) {
        // The handle table starts with 128 slots and grows by 128 at a time.
        emf_htable_create(128, 128, &handles_);
    }
    ~EmfRecorder() { emf_htable_free(&handles_); }

    std::string run() {
        // The header must be the first record, because run later writes its counts at the start of
        // the buffer.
        ok_ = header();
        put(U_EMRSETMAPMODE_set(U_MM_TEXT));
        put(U_EMRSETBKMODE_set(U_TRANSPARENT));
        put(U_EMRSETTEXTCOLOR_set(colourRef(Qt::black)));
        put(U_EMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
        for (const MetaShape& shape : picture_.shapes) {
            setClip(shape.clip);
            std::visit([this](const auto& item) { draw(item); }, shape.item);
        }
        // Ending any clip restores the saved state before objects are released and the end record
        // is written.
        setClip(std::nullopt);
        release();
        EMFTRACK track{};  // the end record only reads the palette count from it
        put(U_EMREOF_set(0, nullptr, &track));
        // Any failed record makes the whole picture an empty string.
        if (!ok_) return {};
        auto* h = reinterpret_cast<U_EMRHEADER*>(out_.bytes().data());
        h->nBytes = static_cast<uint32_t>(out_.bytes().size());
        h->nRecords = out_.records();
        h->nHandles = static_cast<uint16_t>(handles_->peak + 1);  // slot 0 is reserved
        return std::move(out_.bytes());
    }

private:
    // A null from a libUEMF _set function means it could not build the record. Once ok_ is false
    // it stays false, though later records are still passed to take.
    void put(char* record) {
        if (!record) {
            ok_ = false;
            return;
        }
        ok_ = out_.take(record, reinterpret_cast<U_EMR*>(record)->nSize) && ok_;
    }

    bool header() {
        const QSize s = picture_.size;
        // Pixels at 96 dpi become 0.01 mm: 800 px × 2540 / 96 = 21166.
        const QRect frame(0, 0, s.width() * 2540 / 96, s.height() * 2540 / 96);
        std::u16string text = u"zq2eval";
        // The description is two null-terminated UTF-16 strings followed by one more null.
        text += u'\0';
        text += u"Air monitor graph";
        text += u'\0';
        text += u'\0';
        std::vector<uint16_t> desc(text.begin(), text.end());
        // A reference device of 9600 pixels on 2540 mm: 96 dots per inch.
        put(U_EMRHEADER_set(rectl(QRect(QPoint(0, 0), s)), rectl(frame), nullptr,
                            static_cast<U_CBSTR>(desc.size()), desc.data(), sizel_set(9600, 9600),
                            sizel_set(2540, 2540), 0));
        return ok_;
    }

    void setClip(const std::optional<QRect>& clip) {
        // The clip only changes when it differs from the current one, so shapes with the same clip
        // share one saved state.
        if (clip == clip_) return;
        // Objects go back to the stock ones around a saved state, so a restore never
        // brings back an object that was deleted meanwhile.
        release();
        // Restoring pops the previous clip, so clips never intersect with each other.
        if (clip_) put(U_EMRRESTOREDC_set(-1));
        // A restore also brings back the text colour from before the save, so the cached colour is
        // no longer known.
        textColour_.reset();
        if (clip) {
            put(U_EMRSAVEDC_set());
            put(U_EMRINTERSECTCLIPRECT_set(rectl_set(
                point32_set(clip->left(), clip->top()),
                point32_set(clip->left() + clip->width(), clip->top() + clip->height()))));
        }
        clip_ = clip;
    }

    // Selects the stock objects and deletes those created here.
    void release() {
        // Each created object is swapped out for a stock one before it is deleted, so no selected
        // object is ever deleted.
        for (auto* h : {&pen_, &brush_, &font_}) {
            if (*h == 0) continue;
            put(selectobject_set(h == &pen_     ? U_NULL_PEN
                                 : h == &brush_ ? U_NULL_BRUSH
                                                : U_DEVICE_DEFAULT_FONT,
                                 handles_));
            put(deleteobject_set(h, handles_));
            *h = 0;
        }
        // With the keys cleared, the next shape creates its objects afresh.
        penKey_.reset();
        brushKey_.reset();
        fontKey_.reset();
    }

    // Selects `created` in place of `*current` and deletes the one before.
    void replace(uint32_t* current, uint32_t created) {
        // The new object is selected before the old one is deleted, for the same reason as in
        // release.
        put(selectobject_set(created, handles_));
        if (*current) put(deleteobject_set(current, handles_));
        *current = created;
    }

    void selectPen(const MetaPen& pen) {
        // Every invisible pen gets the key (0, width, null style), so repeated invisible pens of
        // one width emit nothing.
        const PenKey key{pen.colour.isValid() ? pen.colour.rgb() : 0, pen.width,
                         pen.colour.isValid() ? penStyle(pen.style) : U_PS_NULL};
        if (penKey_ == key) return;
        penKey_ = key;
        if (!pen.colour.isValid()) {
            // An invisible pen selects the stock null pen and deletes any pen created here.
            put(selectobject_set(U_NULL_PEN, handles_));
            if (pen_) put(deleteobject_set(&pen_, handles_));
            pen_ = 0;
            return;
        }
        uint32_t h = 0;
        // Only x carries the width, as the player also reads it.
        U_POINT width{pen.width, 0};
        put(createpen_set(&h, handles_,
                          logpen_set(penStyle(pen.style), width, colourRef(pen.colour))));
        replace(&pen_, h);
    }

    void selectBrush(const QColor& colour) {
        // QColor::rgb() always has an opaque alpha, so 0x01000000 never equals a valid colour's
        // key.
        const QRgb key = colour.isValid() ? colour.rgb() : 0x01000000;
        if (brushKey_ == key) return;
        brushKey_ = key;
        if (!colour.isValid()) {
            put(selectobject_set(U_NULL_BRUSH, handles_));
            if (brush_) put(deleteobject_set(&brush_, handles_));
            brush_ = 0;
            return;
        }
        uint32_t h = 0;
        put(createbrushindirect_set(&h, handles_, logbrush_set(U_BS_SOLID, colourRef(colour), 0)));
        replace(&brush_, h);
    }

    void selectFont(const MetaText& t) {
        bool ascii =
            std::all_of(t.text.begin(), t.text.end(), [](QChar c) { return c.unicode() < 0x80; });
        const FontKey key{t.family, t.pixelSize, t.weight, t.italic, t.angle, ascii};
        if (fontKey_ == key) return;
        fontKey_ = key;
        // The face name keeps at most 31 UTF-16 units and is padded with nulls to the 32-unit
        // LOGFONT field.
        std::u16string face = t.family.left(31).toStdU16String();
        face.resize(32, u'\0');
        std::vector<uint16_t> name(face.begin(), face.end());
        // A negative height asks for the character height in pixels, as GDI reads it. The
        // escapement and the orientation both take the text's angle.
        U_LOGFONT lf = logfont_set(-t.pixelSize, 0, t.angle, t.angle, t.weight, t.italic, 0, 0,
                                   ascii ? U_ANSI_CHARSET : U_SHIFTJIS_CHARSET,
                                   U_OUT_DEFAULT_PRECIS, 0, 0, 0, name.data());
        uint32_t h = 0;
        put(extcreatefontindirectw_set(&h, handles_, reinterpret_cast<const char*>(&lf), nullptr));
        replace(&font_, h);
    }

    void draw(const MetaLine& line) {
        selectPen(line.pen);
        const QPolygon& p = line.points;
        if (fits16(p)) {
            const auto pts = points16({p});
            put(U_EMRPOLYLINE16_set(bounds(p), static_cast<uint32_t>(pts.size()), pts.data()));
        } else {
            const auto pts = points32(p);
            put(U_EMRPOLYLINE_set(bounds(p), static_cast<uint32_t>(pts.size()), pts.data()));
        }
    }

    void draw(const MetaFill& fill) {
        selectPen(fill.pen);
        selectBrush(fill.brush);
        // The pen and brush are still selected when there are no polygons, so the object state
        // matches the shape order.
        if (fill.polygons.isEmpty()) return;
        QPolygon all;
        for (const QPolygon& p : fill.polygons)
            all += p;
        if (fill.rectangle) {
            // The rectangle takes only the first polygon's box. The +1 turns the inclusive right
            // and bottom into edges one past them, so QRect(0,0,10,10) is written as
            // (0,0)-(10,10).
            const QRect r = fill.polygons[0].boundingRect();
            put(U_EMRRECTANGLE_set(rectl_set(point32_set(r.left(), r.top()),
                                             point32_set(r.right() + 1, r.bottom() + 1))));
        } else if (fill.polygons.size() == 1 && !fits16(all)) {
            const auto pts = points32(all);
            put(U_EMRPOLYGON_set(bounds(all), static_cast<uint32_t>(pts.size()), pts.data()));
        } else if (fill.polygons.size() == 1) {
            const auto pts = points16(fill.polygons);
            put(U_EMRPOLYGON16_set(bounds(all), static_cast<uint32_t>(pts.size()), pts.data()));
        } else if (!fits16(all)) {
            std::vector<uint32_t> counts;
            for (const QPolygon& p : fill.polygons)
                counts.push_back(static_cast<uint32_t>(p.size()));
            const auto pts = points32(all);
            put(U_EMRPOLYPOLYGON_set(bounds(all), static_cast<uint32_t>(counts.size()),
                                     counts.data(), static_cast<uint32_t>(pts.size()), pts.data()));
        } else {
            std::vector<uint32_t> counts;
            for (const QPolygon& p : fill.polygons)
                counts.push_back(static_cast<uint32_t>(p.size()));
            const auto pts = points16(fill.polygons);
            put(U_EMRPOLYPOLYGON16_set(bounds(all), static_cast<uint32_t>(counts.size()),
                                       counts.data(), static_cast<uint32_t>(pts.size()),
                                       pts.data()));
        }
    }

    void draw(const MetaText& text) {
        selectFont(text);
        // A text colour record is written only when the colour differs from the last one set
        // inside the current clip.
        if (textColour_ != text.colour.rgb()) {
            put(U_EMRSETTEXTCOLOR_set(colourRef(text.colour)));
            textColour_ = text.colour.rgb();
        }
        std::u16string s = text.text.toStdU16String();
        std::vector<uint32_t> dx;
        // textAdvances gives one advance per character, stored as the record's spacing array.
        for (int a : textAdvances(text))
            dx.push_back(static_cast<uint32_t>(a));
        const U_RECTL none = rectl_set(point32_set(0, 0), point32_set(-1, -1));
        char* body =
            emrtext_set(point32_set(text.origin.x(), text.origin.y()),
                        static_cast<U_NUM_STR>(s.size()), 2, s.data(), U_ETO_NONE, none, dx.data());
        if (!body) {
            ok_ = false;
            return;
        }
        put(U_EMREXTTEXTOUTW_set(none, U_GM_COMPATIBLE, 0, 0, reinterpret_cast<PU_EMRTEXT>(body)));
        // The text body is freed here once the record has been built.
        std::free(body);
    }

    void draw(const MetaImage& image) {
        const QImage& img = image.image;
        Dib dib(img);
        const QRect& t = image.target;
        // The whole image is the source rectangle and is stretched onto the target rectangle.
        put(U_EMRSTRETCHDIBITS_set(rectl(t), point32_set(t.x(), t.y()),
                                   point32_set(t.width(), t.height()), point32_set(0, 0),
                                   point32_set(img.width(), img.height()), U_DIB_RGB_COLORS,
                                   U_SRCCOPY, dib.info, dib.size(), dib.pixels.data()));
    }

    const MetafilePicture& picture_;
    // The handle table numbers the pens, brushes and fonts created here; its peak sets the
    // header's handle count.
    EMFHANDLES* handles_ = nullptr;
    RecordBuffer out_;
    bool ok_ = true;
    std::optional<QRect> clip_;
    // Zero means no object of that kind has been created here and a stock object is selected.
    uint32_t pen_ = 0, brush_ = 0, font_ = 0;
    std::optional<PenKey> penKey_;
    std::optional<QRgb> brushKey_;
    std::optional<FontKey> fontKey_;
    // Cleared at every clip change, because a restore undoes text colours set inside it.
    std::optional<QRgb> textColour_;
};

}  // namespace

std::string emfBytes(const MetafilePicture& picture) {
    // Each call builds a fresh recorder, so pictures never share handles or cached objects.
    return EmfRecorder(picture).run();
}

}  // namespace zq2
