#include "net/QMD5Help.h"

#include <openssl/evp.h>

#include <cctype>
#include <vector>

#include "core/QTool.h"

namespace Velmora {

std::string QMD5Help::getMd5Hash(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    return QTool::GetFileMd5(std::vector<unsigned char>(digest, digest + size));
}

bool QMD5Help::verifyMd5Hash(std::string_view text, std::string_view hash) {
    std::string mine = getMd5Hash(text);
    if (mine.size() != hash.size()) return false;
    for (size_t i = 0; i < mine.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(hash[i])) != mine[i]) return false;
    }
    return true;
}

}  // namespace Velmora
