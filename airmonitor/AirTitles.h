#pragma once
// The air-monitor title fields of the top panel (user memo, file name, date/time)
// and "書込み", which writes them into the title of the graph on the page shown.

#include "airmonitor/GraphViews.h"
#include "base/SharedState.h"

namespace zq2 {

struct TitleControlText {
    const char16_t* text;
    const char16_t* hint;
};
inline constexpr TitleControlText kMemoEdit = {u"ﾕｰｻﾞｰﾒﾓ", u"ﾀﾞﾌﾞﾙｸﾘｯｸでﾃﾞｰﾀを消去します｡"};
inline constexpr TitleControlText kFileNameEdit = {u"ﾌｧｲﾙ名",
                                                   u"ﾃﾞｰﾀ保存のためのﾌｧｲﾙ名を入力して下さい｡"};
inline constexpr TitleControlText kDateEdit = {u"日付・時間",
                                               u"ｸﾘｯｸすると日付と時間が表示されます｡"};
inline constexpr TitleControlText kClearMemoButton = {u"ﾕｰｻﾞｰﾒﾓ消去", u"ﾕｰｻﾞｰﾒﾓを消去します｡"};
inline constexpr TitleControlText kClearFileNameButton = {
    u"ﾌｧｲﾙ名消去", u"ﾃﾞｰﾀ保存のためのﾌｧｲﾙ名を入力して下さい｡"};
inline constexpr TitleControlText kDateButton = {u"日付・時間取得",
                                                 u"ｸﾘｯｸすると日付と時間が表示されます｡"};
inline constexpr TitleControlText kWriteButton = {u"書込み", u"設定したﾒﾓをｸﾞﾗﾌ内に書き込みます。"};
inline constexpr TitleControlText kReloadButton = {
    u"再読込", u"ｴｱｰﾓﾆﾀ使用時に、最初に選んでいたﾓﾃﾞﾙに戻します｡"};

// The title fields as drawn by the toolkit.
class TitleFieldsView {
public:
    virtual ~TitleFieldsView() = default;
    virtual Text memo() const = 0;
    virtual Text fileName() const = 0;
    virtual Text dateTime() const = 0;
    virtual void setMemo(const Text& text) = 0;
    virtual void setFileName(const Text& text) = 0;
    virtual void setDateTime(const Text& text) = 0;
    virtual void focusMemo() = 0;
    virtual void focusFileName() = 0;
    // The system's short date + " " + long time, now.
    virtual Text currentDateTime() const = 0;
    // The model list's text.
    virtual Text modelListText() const = 0;
};

class AirTitles {
public:
    AirTitles(SharedState& state, TitleFieldsView& view, GraphView& spectrum, GraphView& time)
        : state_(state), view_(view), spectrum_(spectrum), time_(time) {}

    void clearMemo();      // "ﾕｰｻﾞｰﾒﾓ消去", also a double-click on the memo
    void clearFileName();  // "ﾌｧｲﾙ名消去", also a double-click on the file name
    void fetchDateTime();  // "日付・時間取得", also a click on the date field
    void clearDateTime();  // double-click on the date field
    void writeTitles();    // "書込み"

private:
    SharedState& state_;
    TitleFieldsView& view_;
    GraphView& spectrum_;
    GraphView& time_;
};

}  // namespace zq2
