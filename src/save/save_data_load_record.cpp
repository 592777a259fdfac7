/*
 * Formats a load record as one line of text, with its issues spelled out by name.
 */
#include "save/save_data_load_record.h"

namespace game {

std::string SaveDataLoadRecord::ToString() const {
    // The qualifier is needed: inside the class the member ToString hides the free function.
    return Scope + "/" + Key + " issues=" + game::ToString(Issues) + " count=" + std::to_string(ItemCount) +
           " bytes=" + std::to_string(ByteSize) + " existing=" + (ExistingUserEvidence ? "True" : "False") +
           " msg=" + Message;
}

}  // namespace game
