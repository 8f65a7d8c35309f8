/*
 * Writes one test picture as an EMF file and as a WMF file with libUEMF. Each writer opens a
 * tracker and a handle table, appends the header, then passes every record through a local add
 * lambda that appends it with U_REC_FREE, and ends with the end-of-file record, the finish call
 * that writes the file and the frees. Brushes, pens and fonts get handle numbers from the table
 * when created and are selected by those numbers. Both writers share the text in kFixtureText and
 * the bitmap bytes from fixturePixels, so tests can check the same points in either format.
 */
#pragma once
// Small metafiles written with libUEMF's own record builders, the same picture in EMF
// and WMF at 240 x 120 pixels:
//   red rectangle (10,10)-(70,50) clipped to x < 40 inside a saved state, then a red
//   rectangle (50,60)-(70,80) after the state is restored; a blue 3-pixel line at y = 15
//   from x = 80 to 230; the text "ﾃｽﾄ 電波" at (80,30), 20 pixels high; a 2 x 2 bitmap
//   (green over magenta) stretched to (90,70)-(130,110); two blue squares (150,70)-(170,90)
//   and (190,70)-(210,90) as one poly-polygon.

#include <uemf.h>
#include <uwmf.h>

#include <string>

#include "base/Cp932.h"

namespace zq2::test {

inline const std::u16string kFixtureText = u"ﾃｽﾄ 電波";

// 2 x 2 pixels, 24-bit, bottom row first: magenta below, green above; rows padded to 4.
inline std::string fixturePixels() {
    // Each row is 2 pixels of 3 bytes, 6 bytes padded to 8, so the two rows make the 16 bytes
    // given as the image size below.
    return std::string("\xFF\x00\xFF\xFF\x00\xFF\x00\x00", 8) +
           std::string("\x00\xFF\x00\x00\xFF\x00\x00\x00", 8);
}

inline void writeFixtureEmf(const std::string& path) {
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    emf_start(path.c_str(), 100000, 25000, &et);
    emf_htable_create(128, 128, &eht);
    // 240 x 120 pixels at 96 dpi is 63.50 x 31.75 mm.
    emf_append(reinterpret_cast<U_ENHMETARECORD*>(
                   U_EMRHEADER_set(U_RECTL{0, 0, 239, 119}, U_RECTL{0, 0, 6350, 3175}, nullptr, 0,
                                   nullptr, U_SIZEL{960, 960}, U_SIZEL{254, 254}, 0)),
               et, U_REC_FREE);
    // Each record built by a *_set call is handed to emf_append with U_REC_FREE, so no record is
    // touched again after add.
    auto add = [&](char* rec) {
        emf_append(reinterpret_cast<U_ENHMETARECORD*>(rec), et, U_REC_FREE);
    };
    // MM_TEXT maps one logical unit to one device pixel, so every coordinate below is a pixel of
    // the 240 x 120 picture.
    add(U_EMRSETMAPMODE_set(U_MM_TEXT));
    // A transparent background keeps the text from painting a box behind its glyphs.
    add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    uint32_t red = 0, blue = 0, bluePen = 0, font = 0;
    add(createbrushindirect_set(&red, eht, logbrush_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)));
    add(createbrushindirect_set(&blue, eht, logbrush_set(U_BS_SOLID, U_RGB(0, 0, 255), 0)));
    add(createpen_set(&bluePen, eht, logpen_set(U_PS_SOLID, U_POINT{3, 3}, U_RGB(0, 0, 255))));
    add(selectobject_set(red, eht));
    // The stock null pen leaves rectangles filled by the red brush with no outline.
    add(selectobject_set(U_NULL_PEN, eht));
    // The clip to x < 40 is set inside a saved state, and RestoreDC(-1) returns to that state, so
    // the second rectangle is drawn unclipped.
    add(U_EMRSAVEDC_set());
    add(U_EMRINTERSECTCLIPRECT_set(U_RECTL{0, 0, 40, 120}));
    add(U_EMRRECTANGLE_set(U_RECTL{10, 10, 70, 50}));
    add(U_EMRRESTOREDC_set(-1));
    add(U_EMRRECTANGLE_set(U_RECTL{50, 60, 70, 80}));
    add(selectobject_set(bluePen, eht));
    const U_POINT16 line[] = {{80, 15}, {230, 15}};
    add(U_EMRPOLYLINE16_set(U_RECTL{80, 15, 230, 15}, 2, line));
    uint16_t face[] = {'S', 'a', 'n', 's', 0};
    // -20 asks for a character height of 20 pixels, and 400 is normal weight.
    U_LOGFONT lf = logfont_set(-20, 0, 0, 0, 400, 0, 0, 0, U_DEFAULT_CHARSET, 0, 0, 0, 0, face);
    add(extcreatefontindirectw_set(&font, eht, reinterpret_cast<char*>(&lf), nullptr));
    add(selectobject_set(font, eht));
    add(U_EMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    add(U_EMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
    std::u16string text = kFixtureText;
    // One advance width per UTF-16 unit of the text; this array and the text block are freed once
    // the record is built.
    uint32_t* dx = dx_set(-20, 400, static_cast<uint32_t>(text.size()));
    char* et16 = emrtext_set(U_POINTL{80, 30}, static_cast<U_NUM_STR>(text.size()), 2, text.data(),
                             U_ETO_NONE, U_RECTL{0, 0, -1, -1}, dx);
    add(U_EMREXTTEXTOUTW_set(U_RECTL{80, 30, 230, 55}, U_GM_COMPATIBLE, 1, 1,
                             reinterpret_cast<PU_EMRTEXT>(et16)));
    free(et16);
    free(dx);
    std::string px = fixturePixels();
    // 2 x 2 pixels, one plane, 24 bits per pixel, 16 bytes of pixels, and 3780 pixels per metre,
    // about 96 per inch.
    U_BITMAPINFOHEADER bmih = bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, 16, 3780, 3780, 0, 0);
    PU_BITMAPINFO bmi = bitmapinfo_set(bmih, nullptr);
    // The 2 x 2 source is stretched into 40 x 40 at (90, 70), so each source pixel covers 20 x 20
    // of the picture.
    add(U_EMRSTRETCHDIBITS_set(U_RECTL{90, 70, 130, 110}, U_POINTL{90, 70}, U_POINTL{40, 40},
                               U_POINTL{0, 0}, U_POINTL{2, 2}, U_DIB_RGB_COLORS, U_SRCCOPY, bmi, 16,
                               px.data()));
    free(bmi);
    add(selectobject_set(blue, eht));
    add(selectobject_set(U_NULL_PEN, eht));
    // Two polygons of four points each, eight points in all, drawn with the blue brush and no pen.
    const uint32_t counts[] = {4, 4};
    const U_POINT16 squares[] = {{150, 70}, {170, 70}, {170, 90}, {150, 90},
                                 {190, 70}, {210, 70}, {210, 90}, {190, 90}};
    add(U_EMRPOLYPOLYGON16_set(U_RECTL{150, 70, 210, 90}, 2, counts, 8, squares));
    add(U_EMREOF_set(0, nullptr, et));
    // emf_finish writes the file; after it the tracker and the handle table are freed.
    emf_finish(et, eht);
    emf_free(&et);
    emf_htable_free(&eht);
}

inline void writeFixtureWmf(const std::string& path) {
    WMFTRACK* wt = nullptr;
    WMFHANDLES* wht = nullptr;
    wmf_start(path.c_str(), 100000, 25000, &wt);
    wmf_htable_create(128, 128, &wht);
    // 240 / 96 = 2.5 and 120 / 96 = 1.25 inches, which at 96 units per inch gives the same 240 x
    // 120 as the window extent below.
    U_PAIRF size{240.0f / 96, 120.0f / 96};  // inches; 96 units per inch
    wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(&size, 96)), wt, U_REC_FREE);
    auto add = [&](char* rec) { wmf_append(reinterpret_cast<U_METARECORD*>(rec), wt, U_REC_FREE); };
    add(U_WMRSETWINDOWORG_set(U_POINT16{0, 0}));
    add(U_WMRSETWINDOWEXT_set(U_POINT16{240, 120}));
    add(U_WMRSETBKMODE_set(U_TRANSPARENT));
    uint32_t red = 0, blue = 0, bluePen = 0, nullPen = 0, font = 0;
    add(wcreatebrushindirect_set(&red, wht, U_WLOGBRUSH_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)));
    add(wcreatebrushindirect_set(&blue, wht, U_WLOGBRUSH_set(U_BS_SOLID, U_RGB(0, 0, 255), 0)));
    add(wcreatepenindirect_set(&bluePen, wht, U_PEN_set(U_PS_SOLID, 3, U_RGB(0, 0, 255))));
    // The WMF writer creates its own pen of null style and selects it by handle, where the EMF
    // writer selects the stock null pen.
    add(wcreatepenindirect_set(&nullPen, wht, U_PEN_set(U_PS_NULL, 0, U_RGB(0, 0, 0))));
    add(wselectobject_set(red, wht));
    add(wselectobject_set(nullPen, wht));
    add(U_WMRSAVEDC_set());
    add(U_WMRINTERSECTCLIPRECT_set(U_RECT16{0, 0, 40, 120}));
    add(U_WMRRECTANGLE_set(U_RECT16{10, 10, 70, 50}));
    add(U_WMRRESTOREDC_set(-1));
    add(U_WMRRECTANGLE_set(U_RECT16{50, 60, 70, 80}));
    add(wselectobject_set(bluePen, wht));
    const U_POINT16 line[] = {{80, 15}, {230, 15}};
    add(U_WMRPOLYLINE_set(2, line));
    char face[] = "Sans";
    // The font uses the Shift-JIS charset because the text is written as CP932 bytes, not UTF-16.
    U_FONT* uf = U_FONT_set(-20, 0, 0, 0, 400, 0, 0, 0, U_SHIFTJIS_CHARSET, 0, 0, 0, 0, face);
    add(wcreatefontindirect_set(&font, wht, uf));
    free(uf);
    add(wselectobject_set(font, wht));
    add(U_WMRSETTEXTALIGN_set(U_TA_TOP | U_TA_LEFT));
    add(U_WMRSETTEXTCOLOR_set(U_RGB(0, 0, 0)));
    const std::string sjis = *toCp932(kFixtureText);
    // The length passed here and to the text record counts CP932 bytes, not characters.
    int16_t* dx = dx16_get(-20, 400, static_cast<uint32_t>(sjis.size()));
    add(U_WMREXTTEXTOUT_set(U_POINT16{80, 30}, static_cast<int16_t>(sjis.size()), 0, sjis.c_str(),
                            dx, U_RECT16{0, 0, 0, 0}));
    free(dx);
    std::string px = fixturePixels();
    U_BITMAPINFOHEADER bmih = bitmapinfoheader_set(2, 2, 1, 24, U_BI_RGB, 16, 3780, 3780, 0, 0);
    PU_BITMAPINFO bmi = bitmapinfo_set(bmih, nullptr);
    // The same 40 x 40 stretch of the 2 x 2 bitmap as in the EMF, with the image size 16 passed
    // again.
    add(U_WMRSTRETCHDIB_set(U_POINT16{90, 70}, U_POINT16{40, 40}, U_POINT16{0, 0}, U_POINT16{2, 2},
                            U_DIB_RGB_COLORS, U_SRCCOPY, bmi, 16, px.data()));
    free(bmi);
    add(wselectobject_set(blue, wht));
    add(wselectobject_set(nullPen, wht));
    const uint16_t counts[] = {4, 4};
    const U_POINT16 squares[] = {{150, 70}, {170, 70}, {170, 90}, {150, 90},
                                 {190, 70}, {210, 70}, {210, 90}, {190, 90}};
    // counts uses 16-bit entries here, where the EMF record takes 32-bit ones.
    add(U_WMRPOLYPOLYGON_set(2, counts, squares));
    add(U_WMREOF_set());
    // wmf_finish writes the file before the tracker and the handle table are freed.
    wmf_finish(wt);
    wmf_free(&wt);
    wmf_htable_free(&wht);
}

}  // namespace zq2::test
