#pragma once
// Small pieces the effect members join into their sentences and keyword explanations: looked-up words,
// the highlight, the side word, the number text, card and type names.
#include <string>
#include <string_view>

namespace Velmora {

class DealCardPower;

namespace EffectText {

// A text-table lookup.
std::string T(std::string_view zh);
// A looked-up word in the highlight colour.
std::string Hl(std::string_view zh);
// A finished text in the highlight colour, as it stands.
std::string HlRaw(std::string_view text);
// The word for the power's target kind; "" for a power on the acting side when asked with enemy.
std::string Who(const DealCardPower& e, bool enemy);
// The number text by the value rule's text type; "?" without a rule.
std::string Num(const DealCardPower& e);
// The base sentence: the value rule's about text for a rule written in front, else "".
std::string Base(const DealCardPower& e);
// The base explanation followed by a line break when it is not empty.
std::string Head(DealCardPower& e, const std::string& pre);
// The name of a template card, and of a card type.
std::string CardName(int id);
std::string TypeName(int type);

}  // namespace EffectText
}  // namespace Velmora
