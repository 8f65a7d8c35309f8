#pragma once
// What an air-monitor measurement needs from the rest of the window: the pages it
// locks while it runs, the route panel, and the route of the route editor.

#include "base/Text.h"

namespace zq2 {

class MeasurementShell {
public:
    virtual ~MeasurementShell() = default;
    // The control-and-test page, the samples page and its file sub-page.
    virtual void setOtherPagesEnabled(bool enabled) = 0;
    virtual void setRoutePanelEnabled(bool enabled) = 0;
    virtual void setRoutePanelVisible(bool visible) = 0;
};

class RouteSource {
public:
    virtual ~RouteSource() = default;
    virtual Text routeText() const = 0;
    virtual int repeaterCount() const = 0;
};

inline constexpr char16_t kModeWarning[] = u"ｺﾏﾝﾄﾞﾓｰﾄﾞに切り替えて下さい";

}  // namespace zq2
