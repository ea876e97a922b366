#pragma once
// The script commands that win the tutorial's fixed deal, one card draw at a
// time (the last move leaves every card face up: the auto-complete question).

namespace e2e {

// A new player's first scene, from the first frame to the tutorial hand's deal: the priest's first
// line read, the kitten dragged onto the beach (the priest's place), the five lines of thanks read,
// the guide closed. Each line is tapped once it has been printed to its end (the longest prints in
// 1.2 s). kSkillScene then reads the skill scene: the tutorial hand in play at tutorial step 3.
inline constexpr const char* kFirstScene =
    "wait 7\n"
    "tap-button Subtitle\n"
    "wait 1.2\n"
    "drag-cat tutorial 0 -2.6\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.8\n"
    "tap-button BtnClose\n"
    "wait 4\n";

// The skill scene's six lines on a tutorial hand in play.
inline constexpr const char* kSkillScene =
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 1.4\n"
    "tap-button Subtitle\n"
    "wait 0.5\n";

inline constexpr const char* kTutorialMoves =
    "drag-card H_9 Field_1\n"
    "drag-card C_8 Field_1\n"
    "drag-card D_7 Field_1\n"
    "drag-card S_6 Field_1\n"
    "drag-card D_9 Field_4\n"
    "drag-card D_1 Top_1\n"
    "drag-card H_5 Field_1\n"
    "drag-card S_8 Field_4\n"
    "drag-card S_1 Top_2\n"
    "drag-card H_Q Field_6\n"
    "drag-card H_3 Field_7\n"
    "drag-card H_K Field_3\n"
    "drag-card S_J Field_6\n"
    "drag-card C_K Field_5\n"
    "drag-card C_4 Field_1\n"
    "drag-card H_7 Field_4\n"
    "drag-card D_2 Top_1\n"
    "tap-stock\n"
    "drag-card S_Q Field_2\n"
    "tap-stock\n"
    "drag-card H_J Field_2\n"
    "drag-card S_10 Field_2\n"
    "tap-stock\n"
    "drag-card C_6 Field_4\n"
    "tap-stock\n"
    "drag-card D_3 Top_1\n"
    "tap-stock\n"
    "drag-card C_2 Field_2\n"
    "tap-stock\n"
    "drag-card D_5 Field_4\n"
    "tap-stock\n"
    "drag-card S_4 Field_4\n"
    "tap-stock\n"
    "drag-card H_1 Top_3\n"
    "drag-card H_2 Top_3\n"
    "drag-card C_Q Field_3\n"
    "drag-card C_J Field_6\n"
    "drag-card C_10 Field_7\n"
    "drag-card S_2 Top_2\n"
    "drag-card D_Q Field_4\n";

}  // namespace e2e
