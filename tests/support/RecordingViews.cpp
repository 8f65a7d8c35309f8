/*
 * Records each data frame's response code, length and first length bytes. The bytes come from the
 * DC or PR buffer when the code names one, and from the data buffer otherwise. If throwInFrame is
 * set, the frame is not recorded and the call throws.
 */
#include "support/RecordingViews.h"

#include <stdexcept>

namespace zq2::test {

void RecordingHooks::HandleDataFrame(const ParsedFrames& f, int length) {
    if (throwInFrame) throw std::runtime_error("frame handler failed");
    std::string body;
    const std::uint8_t* buf = f.DataFrameBuf.data();
    if (f.ResponseCode == u"DC") buf = f.DcFrameBuf.data();
    if (f.ResponseCode == u"PR") buf = f.PrFrameBuf.data();
    for (int i = 0; i < length; ++i)
        body.push_back(static_cast<char>(buf[i]));
    frames.push_back({toUtf8(f.ResponseCode), length, body});
}

}  // namespace zq2::test
