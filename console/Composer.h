#pragma once
// The data composer: the transmit-command creation window (size, character or
// random characters), the group below the console that turns its data into one of
// the three data-transmission commands in input line 1, and the data it leaves
// behind for the link tests.

#include <cstdint>
#include <functional>

#include "base/Text.h"
#include "console/RouteEditor.h"

namespace zq2 {

class Terminal;

inline constexpr CaptionHint kComposerGroup = {
    u" 送信ﾃﾞｰﾀ自動作成 ", u"ﾃﾞｰﾀ送信ｺﾏﾝﾄﾞで送信するﾃﾞｰﾀを自動的に生成する事が出来ます｡"};
inline constexpr CaptionHint kCommandChoice = {
    u" 送信ｺﾏﾝﾄﾞ選択 ",
    u"ﾃﾞｰﾀ送信ｺﾏﾝﾄﾞ1は中継機能がありません。ﾃﾞｰﾀ送信ｺﾏﾝﾄﾞ3はRSSI情報が付きます｡"};
inline constexpr CaptionHint kAckBox = {u"ACK返信要求あり",
                                        u"ACK応答のあるﾃﾞｰﾀ送信ｺﾏﾝﾄﾞを作成します。"};
inline constexpr CaptionHint kRouteReference = {u" ﾙｰﾄ参照 ", u"ルートを参照する方法を選択します"};
inline constexpr char16_t kRouteRegisterItem[] = u"ﾙｰﾄﾚｼﾞｽﾀ";
inline constexpr char16_t kRouteDirectItem[] = u"ﾙｰﾄ直接記述";
inline constexpr CaptionHint kCreateButton = {u"ﾃﾞｰﾀ作成", u"送信ﾃﾞｰﾀ作成ｳｨﾝﾄﾞｳが開きます。"};

inline constexpr char16_t kComposerWindowCaption[] = u" 送信ｺﾏﾝﾄﾞ自動作成";
inline constexpr char16_t kCharacterSliderLabel[] = u"ｷｬﾗｸﾀｰ選択(1...255)";
inline constexpr char16_t kSizeSliderLabel[] = u"ﾃﾞｰﾀｻｲｽﾞ(0...255)";
inline constexpr char16_t kCharacterBoxHint[] = u"選択したｷｬﾗｸﾀです。";
inline constexpr char16_t kCharacterHexHint[] = u"選択したｷｬﾗｸﾀのHexｺｰﾄﾞです。";
inline constexpr char16_t kSizeHexHint[] = u"ﾃﾞｰﾀｻｲｽﾞを16進で表示します｡";
inline constexpr char16_t kSizeDecimalHint[] = u"ﾃﾞｰﾀｻｲｽﾞを10進で表示します｡";
inline constexpr char16_t kGeneratedHint[] = u"生成したｷｬﾗｸﾀを表示します｡";
inline constexpr CaptionHint kRandomButton = {u"文字設定（ﾗﾝﾀﾞﾑ文字）",
                                              u"ﾗﾝﾀﾞﾑ文字列をﾃﾞｰﾀｻｲｽﾞ分だけ生成します。"};
inline constexpr CaptionHint kSameButton = {u"文字設定（同一文字）",
                                            u"選択した同一ｷｬﾗｸﾀ列をﾃﾞｰﾀｻｲｽﾞ分だけ生成します｡"};

// What the composer leaves for the link tests.
struct ComposerOutput {
    // Two upper-case hex digits of the length, then the data characters; empty until "OK".
    Text ComposerData;
    // The size slider's position when "OK" was pressed.
    int ComposerLength = 0;
};

// The creation window as drawn by the toolkit.
class ComposerWindowView {
public:
    virtual ~ComposerWindowView() = default;
    virtual void showSize(const Text& hex, const Text& decimal) = 0;
    virtual void showCharacter(const Text& character, const Text& hex) = 0;
    virtual void showGenerated(const Text& text) = 0;
    // Shows the window modally; true when it was closed with "OK".
    virtual bool execModal() = 0;
};

// The creation window's rules.
class ComposerWindow {
public:
    static constexpr int kStartSize = 10;
    static constexpr int kStartCharacter = 80;  // "P"
    // Uniform draw in [0, n); the program's default is seeded from the system.
    using Random = std::function<unsigned(unsigned n)>;

    ComposerWindow(ComposerOutput& out, ComposerWindowView* view = nullptr, Random random = {});
    void setView(ComposerWindowView* view);

    // Shows the window modally; true when "OK" was pressed.
    bool showModal();

    void sizeMoved(int size);
    void characterMoved(int code);
    void generateSame();    // "文字設定（同一文字）"
    void generateRandom();  // "文字設定（ﾗﾝﾀﾞﾑ文字）"
    void ok();

    // Uniform draws seeded from the system (the default of every random test string).
    static Random systemRandom();

    int size() const { return size_; }
    int character() const { return character_; }
    const Text& PendingData() const { return pending_; }
    ComposerOutput& output() { return out_; }

private:
    void generated(const Text& s);

    ComposerOutput& out_;
    ComposerWindowView* view_;
    Random random_;
    int size_ = kStartSize;
    int character_ = kStartCharacter;
    Text pending_ = u"00";
};

// The group " 送信ﾃﾞｰﾀ自動作成 " as drawn by the toolkit.
class ComposerGroupView {
public:
    virtual ~ComposerGroupView() = default;
    // The ACK box and the route reference: disabled for command choice "1".
    virtual void enableAckAndRoute(bool enabled) = 0;
    // Input line 1 takes the focus with the caret at the end.
    virtual void focusLine1AtEnd() = 0;
};

enum class RouteReference { Register, Direct };

class Composer {
public:
    Composer(Terminal& terminal, const RouteEditor& route, ComposerWindow& window,
             ComposerGroupView& view);

    void chooseCommand(int choice);  // 1, 2 or 3
    void setAck(bool on) { ack_ = on; }
    void setRouteReference(RouteReference r) { reference_ = r; }
    // "ﾃﾞｰﾀ作成": the window, then the command in input line 1 (nothing is sent).
    void createData();

    int choice() const { return choice_; }

private:
    Terminal& terminal_;
    const RouteEditor& route_;
    ComposerWindow& window_;
    ComposerOutput& out_;
    ComposerGroupView& view_;
    int choice_ = 1;
    bool ack_ = false;
    RouteReference reference_ = RouteReference::Register;
};

}  // namespace zq2
