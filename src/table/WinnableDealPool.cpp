// Hands proved winnable in both draw modes, written by
// `solitaire-solve --draw 1|3 --seeds 1-120 --budget 1 --csv`: the won deals of seeds whose
// hand both modes win, each as its deal line (Field_1 bottom to top … Field_7, then the
// stock with the next card drawn last). tests/table/WinnableDealsTest checks every one.

#include "table/WinnableDealPool.h"

namespace winnablepool {

// Each line lists 52 cards: 28 for the columns, then 24 for the stock. In the first line C_10 is
// Field_1, C_5 and D_8 are Field_2 with D_8 on top, and C_7, the 28th card, is the top of Field_7.
// The stock runs from S_Q to S_K, and S_K is drawn first. The order of the cards is the deal, so
// swapping two makes a different hand whose proof no longer holds. Keep the number of lines equal
// to kPoolSize: a shortfall would compile and leave empty entries that PoolDeck could pick.
const std::array<std::string_view, kPoolSize> kDeals = {
    // seed 3
    "C_10 C_5 D_8 S_3 D_1 D_10 D_9 C_J H_1 C_4 D_4 C_Q D_2 S_5 C_8 S_2 C_3 C_1 H_Q H_J S_7 C_9 S_6 S_8 D_K C_K H_K C_7 S_Q S_1 C_6 S_4 H_5 D_5 S_9 D_7 H_10 H_7 H_4 H_9 D_3 S_10 D_Q H_6 H_3 H_8 D_J D_6 H_2 C_2 S_J S_K",
    // seed 5
    "H_2 D_10 C_5 C_3 S_6 D_Q C_7 H_K S_K S_4 D_5 C_1 S_5 D_J H_Q H_10 D_6 D_8 S_Q H_1 S_10 D_K C_6 D_9 S_7 H_8 S_8 C_J S_1 C_4 S_2 H_6 H_3 S_9 S_J C_2 D_3 C_8 D_2 C_Q H_7 H_J S_3 C_10 D_1 H_9 H_4 H_5 C_K D_4 C_9 D_7",
    // seed 7
    "D_6 C_2 D_K C_6 C_Q C_9 H_4 S_9 S_6 S_10 H_9 C_3 D_J D_8 H_5 C_J H_K H_3 D_Q H_8 H_2 S_J S_4 D_3 H_6 S_5 H_10 D_9 C_7 S_3 D_2 S_Q C_10 H_Q C_K S_8 D_1 C_1 H_J C_5 S_K H_1 D_10 C_4 S_1 D_7 S_2 H_7 D_5 D_4 C_8 S_7",
    // seed 8
    "H_9 D_4 H_K H_Q S_4 S_9 S_2 D_3 S_3 H_5 C_4 D_Q H_8 C_8 D_8 D_K S_6 D_5 D_10 C_J D_7 C_5 C_10 D_2 H_J C_1 C_7 H_2 H_6 D_1 C_9 S_8 S_J S_5 C_K D_9 S_K C_Q D_J S_Q D_6 C_3 H_4 H_1 H_10 S_10 S_7 C_2 S_1 C_6 H_7 H_3",
    // seed 10
    "D_8 D_Q H_1 C_2 S_4 S_7 C_3 H_10 H_8 D_10 S_9 S_2 H_2 C_4 D_J H_6 C_7 S_6 D_3 H_5 D_5 S_J C_J S_5 D_K D_6 H_Q C_1 D_7 H_K D_1 D_4 S_K C_10 C_6 H_J H_9 H_7 D_2 C_Q C_K H_3 S_1 C_8 S_Q C_9 C_5 S_3 S_10 D_9 H_4 S_8",
    // seed 12
    "S_10 C_8 H_5 D_10 S_J C_6 S_8 H_3 C_1 D_1 D_8 C_2 H_1 H_Q D_Q S_6 C_9 H_4 S_Q S_3 D_3 H_J D_4 C_10 C_3 D_K C_K D_9 H_8 S_1 C_Q D_7 H_10 S_5 S_2 H_9 H_K H_2 S_9 D_2 S_7 C_7 S_4 C_5 S_K H_6 C_4 D_5 D_J C_J D_6 H_7",
    // seed 13
    "C_1 H_6 S_8 H_4 D_1 S_1 H_9 D_9 D_8 H_3 H_7 C_2 D_5 S_4 D_Q S_6 H_8 S_10 S_J C_4 S_7 C_8 D_2 S_5 H_J C_7 S_K H_2 H_5 H_K H_10 D_K S_2 C_J S_3 C_K S_9 C_9 D_6 C_3 D_3 C_6 D_4 D_J C_Q D_10 C_5 H_1 H_Q C_10 D_7 S_Q",
    // seed 14
    "D_10 H_K H_J S_6 S_8 D_2 C_8 C_4 C_6 S_2 H_10 D_4 S_4 D_Q S_1 C_K H_8 C_1 D_7 D_J D_K C_3 D_1 C_5 S_7 D_6 H_6 S_3 C_10 D_8 D_3 S_J D_5 H_7 C_7 S_K H_Q S_9 C_J H_2 H_4 C_Q H_3 S_5 D_9 H_5 H_9 S_Q C_9 S_10 H_1 C_2",
    // seed 17
    "S_J S_1 S_K D_9 C_1 D_1 S_5 D_6 C_2 D_Q H_9 C_7 H_3 C_K S_2 C_6 D_K C_9 S_10 D_2 D_J C_5 D_3 H_J S_7 H_6 S_9 C_8 C_J D_7 C_4 H_2 H_1 H_5 D_10 D_5 H_4 S_8 S_Q S_6 D_8 H_8 S_4 H_10 C_10 H_Q D_4 H_7 S_3 H_K C_Q C_3",
    // seed 18
    "D_J D_10 C_Q D_9 C_K C_4 S_5 D_K H_2 S_9 D_6 S_7 S_6 D_8 H_5 D_7 S_8 C_2 C_1 D_5 H_7 H_3 S_2 D_2 S_J C_5 C_6 S_K H_8 S_3 H_Q H_4 S_Q C_3 C_J C_9 S_10 S_1 D_4 H_K D_1 C_7 D_Q H_10 H_J C_8 H_6 D_3 H_9 H_1 C_10 S_4",
    // seed 20
    "C_8 S_K D_9 C_Q H_4 D_7 H_9 D_5 S_2 D_6 H_6 D_10 H_1 C_1 C_5 H_J C_K C_10 C_3 H_5 D_3 D_4 S_4 H_8 H_K S_7 D_8 H_10 C_9 D_J H_3 H_Q S_9 D_1 H_2 S_3 S_10 H_7 S_1 S_J C_2 C_6 C_4 C_7 S_5 C_J S_Q D_2 S_8 D_Q S_6 D_K",
    // seed 21
    "S_9 H_3 D_4 D_J C_1 H_1 C_7 S_5 S_6 D_5 S_1 C_K H_J S_8 C_9 H_6 D_10 C_5 D_8 D_9 S_10 C_6 H_K C_10 H_10 D_K C_2 D_2 H_Q C_Q H_5 S_3 H_9 S_2 D_6 C_4 H_8 S_7 C_3 C_8 S_4 D_1 H_4 S_J D_Q H_7 H_2 D_7 S_Q S_K D_3 C_J",
    // seed 22
    "H_2 D_Q H_3 S_3 S_8 H_9 C_Q D_K C_J D_6 C_1 H_8 H_J C_9 S_1 C_4 S_Q D_3 C_6 H_6 D_2 C_3 C_8 H_10 D_4 D_J D_7 H_7 S_6 S_2 H_4 S_K C_K S_9 H_1 C_10 C_7 D_9 C_2 D_5 S_4 C_5 H_K H_Q S_J D_8 H_5 D_10 S_10 S_5 D_1 S_7",
    // seed 25
    "S_3 D_9 S_7 S_10 S_2 S_6 C_1 S_8 D_5 H_7 H_10 C_2 C_4 D_7 C_8 H_Q S_Q S_4 H_2 H_5 D_10 C_10 H_1 H_8 C_J C_3 D_J D_2 C_Q D_3 S_5 D_6 C_7 C_9 H_6 S_9 S_K C_6 D_Q D_1 H_J C_5 H_K D_4 H_9 S_1 S_J H_4 C_K D_8 H_3 D_K",
    // seed 26
    "H_5 C_2 C_3 D_J S_10 S_7 H_Q C_5 S_8 H_2 S_1 C_K S_9 D_7 S_3 D_10 S_4 D_Q C_9 S_J D_2 S_Q S_K D_6 H_1 H_10 S_2 H_8 C_J H_7 D_1 H_9 D_3 C_1 C_6 C_7 S_6 D_4 H_6 H_J H_K D_5 C_4 C_Q C_8 C_10 D_8 D_K D_9 S_5 H_3 H_4",
    // seed 29
    "D_3 S_10 S_2 H_6 C_1 S_1 C_J C_K S_J D_5 H_2 S_4 H_7 H_9 D_6 D_8 H_1 D_J H_Q H_8 S_9 D_1 C_10 C_9 C_Q D_K D_9 C_3 C_6 C_7 S_3 D_10 S_Q C_8 C_5 D_4 H_K D_2 S_K C_4 C_2 H_3 H_10 S_6 S_5 S_8 D_7 D_Q H_J S_7 H_5 H_4",
    // seed 31
    "S_7 C_5 S_9 D_J H_4 D_2 D_6 D_Q S_2 C_6 C_1 D_10 C_3 D_5 C_K S_K S_6 H_7 S_1 S_4 D_4 D_7 D_3 C_4 C_10 S_10 C_2 C_J H_3 S_3 S_J C_8 H_J H_Q C_Q C_9 S_Q S_5 H_6 H_K H_8 H_10 H_9 D_9 D_K D_8 H_1 H_2 D_1 C_7 S_8 H_5",
    // seed 32
    "S_5 S_2 H_7 S_Q S_7 C_K H_6 S_K S_10 D_4 C_J D_J H_1 H_8 D_5 H_K D_8 H_9 H_Q D_Q H_2 C_9 H_3 D_10 C_4 S_3 S_1 D_7 S_4 C_2 S_8 D_K H_10 H_5 C_Q C_7 S_9 D_1 D_2 C_10 C_1 D_9 C_8 C_6 D_3 H_J D_6 C_5 S_J C_3 S_6 H_4",
    // seed 33
    "C_1 D_K S_7 S_9 D_2 H_6 C_5 C_6 H_9 C_9 D_5 S_2 H_4 D_10 D_J H_7 S_3 D_3 C_8 D_7 S_10 C_3 D_4 C_2 H_1 H_3 S_6 S_Q C_K C_4 C_Q S_1 D_Q H_K H_2 D_8 S_5 S_4 C_J C_7 D_6 S_J H_Q H_8 D_9 D_1 H_10 H_J S_8 H_5 S_K C_10",
    // seed 34
    "H_8 D_2 S_7 S_Q C_7 D_7 H_9 H_10 D_Q C_4 S_K C_1 S_5 D_J S_J S_3 C_10 H_7 S_2 S_9 C_3 D_8 D_K S_1 C_6 D_5 H_5 H_3 C_8 C_9 C_5 C_J C_2 H_K C_K H_6 D_6 S_10 C_Q S_6 D_9 H_1 H_Q H_4 D_10 H_J D_4 D_3 S_8 S_4 H_2 D_1",
    // seed 37
    "C_2 S_1 D_8 C_1 D_7 S_3 C_J H_J D_2 H_8 C_3 D_Q H_10 H_2 H_5 H_4 S_5 D_9 D_J H_9 H_6 H_Q S_Q H_1 S_K C_6 S_8 C_7 D_10 C_8 S_10 D_3 D_K D_5 H_7 S_6 S_J D_4 C_K S_2 D_6 C_10 H_3 C_5 D_1 C_Q S_9 S_4 S_7 C_4 H_K C_9",
    // seed 38
    "C_K D_J H_4 H_5 D_7 C_6 H_9 D_K S_2 D_9 D_3 D_1 C_7 S_9 S_10 C_1 S_4 H_10 C_Q C_5 S_5 C_9 H_3 S_J D_2 D_Q C_J S_1 H_7 D_10 S_6 C_3 H_Q H_6 S_Q S_K H_2 D_4 S_8 S_7 D_8 C_2 S_3 D_6 C_4 H_J C_10 H_8 C_8 H_1 H_K D_5",
    // seed 42
    "H_K S_1 C_5 S_10 C_7 S_9 D_6 D_7 H_5 S_4 C_9 H_Q H_8 D_Q D_2 C_4 H_7 S_Q D_9 S_8 D_8 S_2 C_2 H_9 H_10 C_10 D_5 H_J C_3 D_J C_J H_2 C_6 H_6 D_3 D_10 S_K C_1 S_5 C_K D_1 C_8 D_K H_1 S_3 C_Q S_6 H_4 D_4 S_J S_7 H_3",
    // seed 43
    "C_6 D_7 H_K H_J C_J H_1 D_2 S_7 D_Q D_8 D_1 H_8 C_5 C_8 C_1 S_8 D_10 C_2 C_7 S_1 H_5 S_5 S_9 H_10 S_2 S_6 H_6 D_3 C_K S_10 H_2 D_J D_5 C_4 D_9 H_Q H_4 S_Q H_9 D_4 S_K H_7 S_J S_3 H_3 D_K D_6 C_10 S_4 C_Q C_9 C_3",
    // seed 44
    "S_J C_K S_10 D_J C_1 H_2 H_3 C_8 H_6 H_7 C_10 C_5 D_Q H_K C_Q H_8 C_6 S_1 S_4 S_8 D_9 H_4 D_5 C_7 S_9 D_7 S_5 D_1 D_4 H_J C_3 S_3 C_4 H_1 D_10 C_2 S_K D_K D_6 S_Q D_2 D_3 S_2 C_J S_6 H_10 C_9 S_7 H_Q D_8 H_5 H_9",
    // seed 45
    "C_J C_9 D_7 H_10 D_K D_3 C_4 C_1 C_Q H_9 S_J S_3 H_8 C_7 H_1 S_K S_10 H_4 S_Q C_5 D_Q S_7 C_8 H_2 D_5 D_9 S_4 C_10 H_3 D_J C_K H_5 S_6 C_6 D_10 H_K S_1 D_2 H_7 S_8 C_2 D_1 S_2 H_J H_6 D_6 D_4 H_Q D_8 S_5 S_9 C_3",
    // seed 47
    "C_9 C_4 H_9 S_J H_7 C_6 C_8 H_2 D_1 C_K S_9 C_2 D_Q D_8 D_6 S_Q S_3 H_Q S_4 S_6 D_7 H_10 D_2 H_1 S_7 C_Q C_10 S_5 D_J D_3 C_1 S_10 S_8 C_7 C_J D_4 H_J C_3 H_8 S_K H_K D_K D_5 S_2 H_6 D_10 D_9 H_4 C_5 H_5 H_3 S_1",
    // seed 49
    "D_Q S_Q S_1 C_9 S_K D_1 S_3 C_Q H_9 D_10 H_6 C_4 C_6 D_6 H_8 H_2 D_8 H_Q H_7 D_9 D_5 S_2 S_4 D_K C_10 H_J S_J H_K C_2 S_7 C_J C_8 D_2 S_9 H_3 C_5 S_8 H_1 D_4 C_7 H_10 C_3 D_7 S_5 H_4 D_J H_5 C_1 D_3 S_6 C_K S_10",
    // seed 50
    "D_K C_9 H_2 C_2 H_10 D_J C_6 H_5 D_10 D_6 H_6 S_K C_8 H_K H_8 C_Q D_4 D_1 S_J S_3 H_7 D_5 C_K C_J S_8 C_5 C_7 C_1 H_4 D_7 C_10 D_9 H_9 S_5 D_Q S_9 S_Q D_2 S_2 S_7 H_Q S_10 S_1 C_3 S_4 C_4 D_3 D_8 H_3 S_6 H_J H_1",
    // seed 51
    "D_6 S_5 D_3 D_K C_3 D_9 D_2 S_Q S_1 C_2 H_6 S_K C_6 D_1 H_7 D_7 H_4 D_5 S_8 H_J H_1 S_9 D_8 H_5 C_10 C_Q H_K S_3 D_J C_J H_Q H_2 S_10 D_4 S_4 H_10 S_6 C_9 C_8 C_1 C_5 C_K H_9 S_7 H_3 D_Q S_2 S_J D_10 C_7 H_8 C_4",
    // seed 53
    "D_Q C_9 H_7 H_4 S_4 S_8 C_6 D_2 H_8 H_6 C_3 D_7 H_1 S_10 D_J H_3 D_8 H_9 C_7 D_10 S_K C_2 S_5 D_9 H_K D_1 C_1 S_J C_10 S_3 D_5 C_J C_4 C_5 H_J H_10 C_Q D_3 C_K S_7 H_2 D_6 S_9 S_6 S_1 H_5 D_K D_4 C_8 S_Q H_Q S_2",
    // seed 54
    "S_2 S_4 S_1 D_Q S_9 H_5 D_7 D_4 S_3 H_10 H_8 C_Q C_7 S_6 S_5 C_3 H_3 D_6 C_5 S_8 S_J C_2 D_J C_J H_6 S_10 D_5 C_K C_9 C_8 H_2 D_2 D_10 H_1 H_4 D_9 H_Q S_K D_K S_Q H_9 S_7 D_3 D_1 D_8 C_1 C_6 H_7 C_4 H_J H_K C_10",
};

}  // namespace winnablepool
