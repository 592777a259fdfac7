#include "screens/equipments_filter_ui.h"

namespace game {

std::string EquipmentsFilterUI::AddUnderlineToValue(std::string_view text) {
    static constexpr std::string_view kGain = "<color=#26C81C>";
    static constexpr std::string_view kLoss = "<color=#B70E0A>";
    static constexpr std::string_view kColorOpen = "<color=";
    static constexpr std::string_view kColorClose = "</color>";
    std::size_t cut = text.find(kGain);
    if (cut == std::string_view::npos) cut = text.find(kLoss);
    const std::string_view part = text.substr(0, cut == std::string_view::npos ? text.size() : cut);
    const std::string_view delta = cut == std::string_view::npos ? std::string_view{} : text.substr(cut);
    std::string out;
    out.reserve(text.size() + 16);
    const std::size_t tagEnd = part.starts_with(kColorOpen) ? part.find('>') : std::string_view::npos;
    if (tagEnd == std::string_view::npos) {
        out.append("<u>").append(part).append("</u>");
    } else {
        std::string_view rest = part.substr(tagEnd + 1);
        out.append(part.substr(0, tagEnd + 1)).append("<u>");
        if (rest.ends_with(kColorClose)) {
            rest.remove_suffix(kColorClose.size());
            out.append(rest).append("</u></color>");
        } else {
            out.append(rest).append("</u>");
        }
    }
    out.append(delta);
    return out;
}

}  // namespace game
