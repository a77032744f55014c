#pragma once
// Shared pieces of the card rule texts: looked-up and coloured words, and the lines of what a run added to
// a card.
#include <string>
#include <string_view>
#include <vector>

namespace Velmora {

class BattleActorCtr;
class CardModel;

namespace RuleText {
inline constexpr const char* HighlightColor = "#d38058FF";
inline constexpr const char* CurValueColor = "#d0c140FF";
inline constexpr const char* GreenColor = "#59E800FF";

// Looked up through the text table.
std::string T(std::string_view s);
// In the highlight colour.
std::string Hi(std::string_view s);
std::string Green(std::string_view s);
// a and b on two lines; one of them alone when the other is empty.
std::string Join(const std::string& a, const std::string& b);
// The display name of a card template, "" without one.
std::string CardName(int id);
// A number text without its sign when it reads as an integer; any other text unchanged.
std::string AbsNum(const std::string& num);
bool ReadsAsInt(const std::string& num, int& out);
}  // namespace RuleText

namespace RuleTexts {
// The rule lines of the powers a run added to a card (not the template's own).
std::vector<std::string> GetCardExtraDesc(CardModel& _Card, BattleActorCtr* _Actor);
}  // namespace RuleTexts

}  // namespace Velmora
