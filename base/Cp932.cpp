/*
 * Converts between UTF-16 Text and CP932 bytes through iconv, and checks bytes for well-formed
 * UTF-8. Each converter opens its iconv descriptor in a Converter, which closes it when the call
 * returns. Both loop over a 1024-byte buffer, appending each filled part before going on. toCp932
 * checks its result by decoding it again with fromCp932.
 */
#include "base/Cp932.h"

#include <iconv.h>

#include <cerrno>

namespace zq2 {

namespace {

// One iconv conversion descriptor, closed on every path.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // iconv_open returns (iconv_t)-1 on failure, so only a real descriptor is closed.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

void appendUtf16le(Text& out, const char* bytes, std::size_t count) {
    // Pairs the bytes low byte first into UTF-16 units; a trailing odd byte is dropped.
    for (std::size_t i = 0; i + 1 < count; i += 2)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            static_cast<unsigned char>(bytes[i + 1]) << 8));
}

}  // namespace

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        // Leads C0 and C1 could only give overlong two-byte forms, so two-byte leads start at C2;
        // bytes F5 and above, and the continuation bytes 80..BF, cannot lead.
        if (b >= 0xC2 && b <= 0xDF) {
            len = 2;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            len = 4;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + len > s.size()) return false;
        for (std::size_t k = 1; k < len; ++k) {
            unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Catches what the lead byte alone cannot: E0 80 80 decodes to 0, which is overlong, and
        // ED A0 80 decodes to U+D800, a surrogate.
        if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += len;
    }
    return true;
}

Text fromCp932(std::string_view bytes) {
    Text out;
    out.reserve(bytes.size());
    Converter conv("UTF-16LE", "CP932");
    if (!conv.ok()) {
        // Without the code page only ASCII is certain.
        for (unsigned char b : bytes)
            out.push_back(b < 0x80 ? static_cast<char16_t>(b) : u'\uFFFD');
        return out;
    }
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buf[1024];
    while (inLeft > 0) {
        char* outPtr = buf;
        std::size_t outLeft = sizeof buf;
        std::size_t r = iconv(conv.get(), &in, &inLeft, &outPtr, &outLeft);
        // errno is saved at once, before appendUtf16le or another iconv call can change it.
        int err = errno;
        appendUtf16le(out, buf, static_cast<std::size_t>(outPtr - buf));
        // E2BIG only means the buffer filled. Any other failure is an invalid or incomplete
        // sequence at in, so one U+FFFD is emitted, that byte is skipped and the shift state is
        // reset.
        if (r == static_cast<std::size_t>(-1) && err != E2BIG) {
            out.push_back(u'\uFFFD');
            ++in;
            --inLeft;
            iconv(conv.get(), nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

std::optional<std::string> toCp932(TextView text) {
    Converter conv("CP932", "UTF-16LE");
    if (!conv.ok()) return std::nullopt;
    std::string in;
    in.reserve(text.size() * 2);
    // The input is laid out as UTF-16LE bytes by hand, low byte first, to match the descriptor's
    // source encoding.
    for (char16_t c : text) {
        in.push_back(static_cast<char>(c & 0xFF));
        in.push_back(static_cast<char>(c >> 8));
    }
    std::string out;
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char buf[1024];
    while (inLeft > 0) {
        char* outPtr = buf;
        std::size_t outLeft = sizeof buf;
        std::size_t r = iconv(conv.get(), &inPtr, &inLeft, &outPtr, &outLeft);
        int err = errno;
        out.append(buf, static_cast<std::size_t>(outPtr - buf));
        // Any failure other than a full buffer means a character without a CP932 code, and the
        // whole text is refused.
        if (r == static_cast<std::size_t>(-1) && err != E2BIG) return std::nullopt;
    }
    // Some characters have a CP932 code only one way (U+00A5 is stored as '\', U+2212
    // as the code of U+FF0D); they would read back as other characters.
    if (fromCp932(out) != text) return std::nullopt;
    return out;
}

}  // namespace zq2
