// Placeholder bodies until the signature lands.
#include "save/cloud_save_signature.h"

#include "platform/data/json.h"

namespace game {

void CloudSaveSignature::Attach(rt::Json&) {}
bool CloudSaveSignature::Verify(std::string_view, const std::vector<std::string>*, const ValueGetter&,
                                std::string& failReason) {
    failReason = "signature record malformed";
    return false;
}
std::string CloudSaveSignature::ComputeMac(const std::vector<std::string>&, const ValueGetter&) { return {}; }
bool CloudSaveSignature::FixedTimeEquals(std::string_view a, std::string_view b) { return a == b; }
const std::vector<unsigned char>& CloudSaveSignature::GetKey() {
    static const std::vector<unsigned char> key(32, 0);
    return key;
}

}  // namespace game
