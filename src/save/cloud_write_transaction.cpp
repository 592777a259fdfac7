// Placeholder bodies until the transaction lands.
#include "save/cloud_write_transaction.h"

#include "common/invalid_operation_error.h"

namespace game {

CloudWriteTransaction::Record CloudWriteTransaction::Create(const std::string&, const CloudTextMap&) {
    throw InvalidOperationError("Invalid cloud transaction.");
}
std::string CloudWriteTransaction::Hash(const CloudTextMap&, const std::vector<std::string>&) { return {}; }
std::string CloudWriteTransaction::ToJson(const Record&) { return {}; }
std::optional<CloudWriteTransaction::Record> CloudWriteTransaction::Read(const CloudTextMap&) { return std::nullopt; }
void CloudWriteTransaction::RequireCommitted(const CloudTextMap&, const std::string&, bool) {}
CloudWriteTransaction::Record CloudWriteTransaction::RequireCompletePending(const CloudTextMap&, const std::string&) {
    throw InvalidOperationError("Pending cloud payload is not complete.");
}
void CloudWriteTransaction::RequireResumable(const std::optional<Record>&, const CloudTextMap&,
                                             const std::optional<CloudTextMap>&, const CloudTextMap&,
                                             const std::string&) {
    throw InvalidOperationError("Another device owns the incomplete cloud save.");
}
rt::Task<> CloudWriteTransaction::WriteBatchesAsync(CloudTextMap, std::function<rt::Task<>(const CloudTextMap&)>,
                                                    std::function<void()>) {
    co_return;
}

}  // namespace game
