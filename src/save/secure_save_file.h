// The protected save files of the data folder ("InventoryData", "EquipmentData",
// "VRK-StorageData", "VRK-StorageData1".."VRK-StorageData9", "CloudSavePending",
// "CloudLoadPrevious"): handles with the file password, and reads.
//
// The password comes from the setting TOWER_RPG_FILE_PASSWORD; without it, the program's own
// 32-byte password is built at run time. It is cached for the process and never logged.
//
// An unprotected file at a protected path is read only once, as the migration of an older
// plain save: when the file is one JSON object, this file has never been known in protected
// form (no write marker, no genuine protected copy beside it), and rewriting it protected
// succeeds. The migration is recorded with the integrity guard. Any other unprotected or
// damaged file reads as a failure.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/static_resets.h"
#include "platform/data/protected_files.h"
#include "save/save_data_load_issue.h"

namespace game {

class SecureSaveFile {
public:
    // The protected file of that bare name in the data folder (the handle exists whether or not
    // the file does). Throws rt::PathError for a name that would leave the folder.
    static rt::ProtectedFile Create(std::string_view fileName);
    // The same protection for a file at a full path.
    static rt::ProtectedFile CreateEncryptedAtPath(std::filesystem::path filePath);
    // An unencrypted file at a full path.
    static rt::ProtectedFile CreatePlainAtPath(std::filesystem::path filePath);

    // Reads the handle; an encrypted handle whose file is unprotected goes through the one-time
    // migration described above.
    static rt::ProtectedReadResult ReadAllBytes(const rt::ProtectedFile& secureFile);
    // Reads a backup candidate as a protected file. Unprotected copies are not accepted.
    static rt::ProtectedReadResult ReadCandidateAllBytes(const std::filesystem::path& candidatePath);

    // The cached file password.
    static const std::string& GetPassword();

    // Text of a read result for the owners' messages: "success bytes=<n>", or the error kind and
    // the error text.
    static std::string DescribeReadResult(const rt::ProtectedReadResult& result);
    // The issues of a failed read: ReadFailed | ObscuredFileReadFailed, plus DataIsNotGenuine or
    // DataFromAnotherDevice with CheatingDetected as the read reports them.
    static SaveDataLoadIssue ReadFailureIssues(const rt::ProtectedReadResult& result);

    // Forgets the cached password, as a new program starts (before each test, and in tests that
    // change the setting).
    static void ResetForTests();

private:
    // The password is read once per program.
    static inline const bool staticResets_ =
        rt::StaticResets::add("SecureSaveFile", rt::StaticSpan::Program, &ResetForTests);
};

}  // namespace game
