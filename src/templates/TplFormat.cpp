/*
 * Wraps text in rich-text colour tags and counts the characters of UTF-8 text.
 */
#include "templates/TplFormat.h"

#include "core/QTool.h"

namespace Velmora::TplFmt {

std::string Color(std::string_view text, std::string_view colour) {
    return QTool::ChangeStrColor(text, colour);
}

std::string QualityColor(std::string_view text, int quality) {
    static const char* const colours[] = {"#FFFFFFFF", "#06742BFF", "#185DFFFF",
                                          "#E029FDFF", "#C14A00FF", "#BC0303FF"};
    if (quality < 1 || quality > 6) return std::string(text);
    return Color(text, colours[quality - 1]);
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are skipped, so a three-byte Chinese
    // character counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace Velmora::TplFmt

namespace Velmora {

std::string TplColorBrackets(std::string_view text, std::string_view colour) {
    std::string out;
    out.reserve(text.size() + 16);
    // Brackets are replaced one by one without pairing, so a lone "[" leaves its tag open. Going
    // by bytes works because no part of a multi-byte UTF-8 character equals a bracket.
    for (char c : text) {
        if (c == '[') {
            out += "<color=";
            out += colour;
            out += '>';
        } else if (c == ']') {
            out += "</color>";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace Velmora
