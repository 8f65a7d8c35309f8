// Pens, brushes and fonts of a metafile as the toolkit draws them.

#include "airmonitor/MetaDcQt.h"

namespace zq2 {

QColor metaColour(std::uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

MetaObject makePen(std::uint32_t style, double width, QColor colour) {
    MetaObject o;
    o.kind = MetaObject::Pen;
    static const Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                          Qt::SolidLine /* inside frame */};
    const std::uint32_t kind = style & 0x0F;
    // Width 0 or 1 is one device pixel whatever the scale, as on screen.
    o.pen = QPen(colour, width > 1 ? width : 0, kind < 7 ? styles[kind] : Qt::SolidLine);
    const std::uint32_t cap = style & 0x0F00, join = style & 0xF000;
    o.pen.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    o.pen.setJoinStyle(join == 0x1000   ? Qt::BevelJoin
                       : join == 0x2000 ? Qt::MiterJoin
                                        : Qt::RoundJoin);
    return o;
}

MetaObject makeBrush(std::uint32_t style, QColor colour, std::uint32_t hatch) {
    MetaObject o;
    o.kind = MetaObject::Brush;
    static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                             Qt::FDiagPattern, Qt::BDiagPattern,
                                             Qt::CrossPattern, Qt::DiagCrossPattern};
    if (style == 1)
        o.brush = Qt::NoBrush;
    else if (style == 2 && hatch < 6)
        o.brush = QBrush(colour, hatches[hatch]);
    else
        o.brush = QBrush(colour);  // solid; patterns drawn in their colour
    return o;
}

MetaObject makeFont(const FontSpec& spec) {
    MetaObject o;
    o.kind = MetaObject::Font;
    if (!spec.face.isEmpty()) o.font.setFamily(spec.face);
    const long long height = std::llabs(static_cast<long long>(spec.height));
    // A cell height holds the internal leading as well: the character is about 7/8 of it.
    const long long pixels = spec.height < 0 ? height : (height * 7 + 4) / 8;
    o.font.setPixelSize(static_cast<int>(std::clamp(pixels, 1LL, 4096LL)));
    if (spec.height == 0) o.font.setPixelSize(12);
    o.font.setBold(spec.weight >= 600);
    o.font.setItalic(spec.italic);
    o.font.setUnderline(spec.underline);
    o.font.setStrikeOut(spec.strikeOut);
    o.escapement = spec.escapement;
    o.charset = spec.charset;
    return o;
}

}  // namespace zq2
