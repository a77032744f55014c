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
// Short names of the frame's text helpers: the word for the power's target kind, the number text, the
// base sentence and the base explanation with its line break.
std::string Who(const DealCardPower& e, bool enemy);
std::string Num(DealCardPower& e);
std::string Base(DealCardPower& e);
std::string Head(DealCardPower& e, const std::string& pre);
// The name of a template card, and of a card type.
std::string CardName(int id);
std::string TypeName(int type);

}  // namespace EffectText
}  // namespace Velmora
