// A text of the cloud screens' string table, "CloudTable", in the player's language.
#pragma once

#include <string>
#include <string_view>

namespace game {

std::string CloudText(std::string_view key);

}  // namespace game
