#include "hud/option_info_trigger.h"

#include <string>

#include "platform/core/game_object.h"

namespace game {

void OptionInfoTrigger::WireDetails(rt::GameObject& parent, const ItemInfo& item) {
    for (rt::GameObject* child : parent.children()) {
        const std::string& name = child->name();
        if (!name.starts_with("Option")) continue;
        const std::string digits = name.substr(6);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 3) continue;
        const int n = std::stoi(digits);
        OptionInfoTrigger* trigger = child->getOrAddComponent<OptionInfoTrigger>();
        trigger->row = n;
        trigger->option = item.GetItemOption(n);
        trigger->hasDetail = trigger->option != ItemInfo::ItemOption::End && ItemInfo::HasOptionDetail(trigger->option);
    }
}

}  // namespace game
