#pragma once

// Every line of text that the pictures carry, in Japanese, English, Traditional Chinese and
// Simplified Chinese. The story: the twins Mirel and Sabra want to dance at the town's festival,
// but their music box has stopped; the player's hand becomes their tempo.

#include "Text.hpp"

namespace contentgen::captions {

// --- title
inline constexpr Texts kTagline{"ふたごのダンスステージ", "The Twins' Dance Stage", "雙胞胎的舞台",
                                "双胞胎的舞台"};
inline constexpr Texts kClickToStart{"クリックしてスタート", "Click to start", "點擊開始",
                                     "点击开始"};

// --- title intro comic: one caption per scene
inline constexpr Texts kIntro[3] = {
    {"音楽がいつも聞こえる、小さな町。", "A little town where the music never stops.",
     "一個音樂從不停歇的小鎮。", "一个音乐从不停歇的小镇。"},
    {"ふたごのミレルとサブラは、どんなリズムでも踊った。",
     "The twins Mirel and Sabra danced to every beat.", "雙胞胎米蕾與莎布拉，隨著每個節拍起舞。",
     "双胞胎米蕾与莎布拉，随着每个节拍起舞。"},
    {"今夜、いちばん大きなステージが待っている。", "Tonight, the biggest stage of all is waiting.",
     "今晚，最大的舞台正等著她們。", "今晚，最大的舞台正等着她们。"},
};

// --- story comic: narration of the picture panels
inline constexpr Texts kStoryPoster{"町の掲示板に、一枚のポスター。", "A poster on the town board.",
                                    "小鎮公告欄上的一張海報。", "小镇公告栏上的一张海报。"};
inline constexpr Texts kPosterText{"今夜\nダンス祭り！", "DANCE\nFESTIVAL\nTONIGHT!",
                                   "今晚\n舞蹈祭！", "今晚\n舞蹈祭！"};
inline constexpr Texts kStoryMusicBox{
    "でも、ふたりのオルゴールは止まったまま。", "But their old music box had gone quiet.",
    "可是，她們的舊音樂盒已經不響了。", "可是，她们的旧音乐盒已经不响了。"};
inline constexpr Texts kStoryStage{"夜。ステージに明かりがつく。でも、音楽は鳴らない。",
                                   "Night falls. The stage lights up, but no music plays.",
                                   "夜晚，舞台亮起了燈，卻沒有音樂。",
                                   "夜晚，舞台亮起了灯，却没有音乐。"};
inline constexpr Texts kStoryTurn{"ふたりは、あなたのほうを向いた。", "The twins turned to you.",
                                  "雙胞胎轉身望向你。", "双胞胎转身望向你。"};

// --- story comic: the six speech balloons, one per voice line
inline constexpr Texts kStoryLines[6] = {
    {"サブラ、見て！\n今夜ダンス祭りだって！", "Sabra, look!\nA dance festival tonight!",
     "莎布拉，快看！\n今晚有舞蹈祭！", "莎布拉，快看！\n今晚有舞蹈祭！"},
    {"音楽がないと、\nテンポがわからないよ…", "Without music,\nwe can't find our tempo...",
     "沒有音樂，\n我們抓不到節奏……", "没有音乐，\n我们抓不到节奏……"},
    {"みんな、わたしたちを\n待ってる…", "Everyone is\nwaiting for us...", "大家都在等我們……",
     "大家都在等我们……"},
    {"じゃあ、だれかに\nリズムを刻んでもらおう！", "Then someone must\nkeep the beat for us!",
     "那就請人\n幫我們打節拍吧！", "那就请人\n帮我们打节拍吧！"},
    {"手を上下に動かして。\nそれがわたしたちのテンポ！",
     "Move your hand up and down.\nThat's our tempo!", "上下移動你的手，\n那就是我們的節奏！",
     "上下移动你的手，\n那就是我们的节奏！"},
    {"速くすれば、速く踊るよ。\nさあ、いこう！", "Faster hands, faster steps.\nLet's go!",
     "手越快，舞步就越快。\n出發吧！", "手越快，舞步就越快。\n出发吧！"},
};

// --- alternate story comic
inline constexpr Texts kAltMorning{"お祭りの朝。", "Festival morning.", "祭典的早晨。",
                                   "祭典的早晨。"};
inline constexpr Texts kAltDash{"ダッシュ！", "Dash!", "衝啊！", "冲啊！"};
inline constexpr Texts kAltBoom{"ドン、ドン、\nドン！", "Boom,\nboom,\nboom!", "咚、咚、\n咚！",
                                "咚、咚、\n咚！"};
inline constexpr Texts kAltShowtime{"ショーの時間！", "Showtime!", "表演時間到！", "表演时间到！"};
inline constexpr Texts kAltLines[4] = {
    {"たいへん、\nリハーサルに遅れちゃう！", "Oh no, we're late\nfor rehearsal!",
     "糟了，\n彩排要遲到了！", "糟了，\n彩排要迟到了！"},
    {"待ってよ、ミレル！", "Wait for me, Mirel!", "等等我，米蕾！", "等等我，米蕾！"},
    {"やあ、ふたりとも！\nドラムはいる？", "Hey, twins!\nNeed a drummer?",
     "嘿，雙胞胎！\n需要鼓手嗎？", "嘿，双胞胎！\n需要鼓手吗？"},
    {"テンポはまかせたよ、\nいっしょに踊ろう！", "You keep the tempo,\nwe'll dance!",
     "節奏交給你，\n我們來跳舞！", "节奏交给你，\n我们来跳舞！"},
};

// --- play screen: the subtitle of Mirel's voice when she starts to dance
inline constexpr Texts kSubtitle{"いくよ！ リズムをちょうだい！", "Here I go! Give me a beat!",
                                 "要開始囉！給我節奏吧！", "要开始咯！给我节奏吧！"};

// --- the boot screen's language window
inline constexpr Texts kChooseLanguage{"言語を選んでください", "Choose a language", "請選擇語言",
                                       "请选择语言"};
// Each language's own name, in its own script.
inline constexpr Texts kLanguageNames{"日本語", "English", "繁體中文", "简体中文"};

// --- manual
inline constexpr Texts kManualTitle{"あそびかた", "How to play", "遊戲說明", "游戏说明"};
inline constexpr Texts kManualKeysTitle{"ボタンとキー", "Buttons and keys", "按鈕與按鍵",
                                        "按钮与按键"};
inline constexpr Texts kManualSteps[6] = {
    {"▶ボタンをおすと、ダンスが始まります。", "Press the ▶ button to start the dance.",
     "按下 ▶ 按鈕，舞蹈就開始。", "按下 ▶ 按钮，舞蹈就开始。"},
    {"画面を上下にドラッグして、テンポをきざもう。",
     "Drag up and down on the screen to beat the tempo.", "在畫面上上下拖曳，打出節奏。",
     "在画面上上下拖动，打出节奏。"},
    {"速く動かすほど、速く踊ります。", "The faster you move, the faster they dance.",
     "移動得越快，舞蹈就越快。", "移动得越快，舞蹈就越快。"},
    {"ドラッグすると、エネルギーゲージがたまります。", "Dragging fills the energy gauge.",
     "拖曳會讓能量量表累積。", "拖动会让能量量表累积。"},
    {"ゲージが満タンになったら、FINISHボタンでフィナーレ！",
     "When the gauge is full, press FINISH for the grand finale!",
     "量表滿了，就按 FINISH 迎接壓軸！", "量表满了，就按 FINISH 迎接压轴！"},
    {"AUTOボタンをおすと、ゲージが自動でたまります。", "With AUTO on, the gauge fills by itself.",
     "按下 AUTO，量表會自動累積。", "按下 AUTO，量表会自动累积。"},
};
inline constexpr Texts kManualMenu{
    "右の矢印でメニュー：シーン・設定・説明・言語",
    "The arrow on the right opens the menu: scenes, settings, manual, language.",
    "右側箭頭打開選單：場景、設定、說明、語言", "右侧箭头打开菜单：场景、设置、说明、语言"};
// Key, then what it does.
struct KeyLine {
  std::string_view key;
  Texts does;
};
inline constexpr KeyLine kManualKeys[8] = {
    {"Q W E", {"シーン 1・2・3", "Scene 1, 2, 3", "場景 1・2・3", "场景 1・2・3"}},
    {"F", {"フィナーレ", "Grand finale", "壓軸", "压轴"}},
    {"A", {"オート", "Auto play", "自動", "自动"}},
    {"S D", {"ドラッグの強さ ＋／－", "Drag power + / -", "拖曳力道 ＋／－", "拖动力度 ＋／－"}},
    {"Z", {"メニュー", "Menu", "選單", "菜单"}},
    {"X", {"あそびかた", "How to play", "遊戲說明", "游戏说明"}},
    {"C", {"設定", "Settings", "設定", "设置"}},
    {"F1", {"ウィンドウの大きさ", "Window size", "視窗大小", "窗口大小"}},
};
// The manual's page controls; their arrows and cross are drawn beside the words.
inline constexpr Texts kNextPage{"つぎへ", "Next", "下一頁", "下一页"};
inline constexpr Texts kBackPage{"もどる", "Back", "上一頁", "上一页"};
inline constexpr Texts kClosePage{"とじる", "Close", "關閉", "关闭"};

}  // namespace contentgen::captions
