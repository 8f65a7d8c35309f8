#pragma once
// The extension panel's sub-tabs of the control-and-test page.

#include <array>
#include <cstdint>

#include "base/SharedState.h"

namespace zq2 {

// Sub-tab captions by ControlSubPage value.
inline constexpr std::array<const char16_t*, 4> kExtensionSubTabCaptions = {
    u" ﾊﾟｹｯﾄ到達率ﾃｽﾄ ", u" 設定値取得 ", u"各種機能", u"ｺﾏﾝﾄﾞ 発行"};

// A sub-tab change: no answer is awaited any more; packets are counted only on sub-page 0.
inline void ExtensionSubTabChanged(SharedState& state, std::uint8_t subPage) {
    state.RequestKind = RequestKind::None;
    state.ControlSubPage = subPage;
}

}  // namespace zq2
