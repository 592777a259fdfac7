// Protected files: whole files encrypted and integrity-checked with AES-256-GCM under a key
// derived from a password (a setting), not bound to the device. Writes are atomic. A file
// written without protection is never read as protected; reading it is an explicit plain read
// (readPlain), for the one-time migration of an older save that the caller decides on.
//
// Format: "RTPF", version byte 1, 12-byte nonce, ciphertext, 16-byte tag. The header is
// authenticated; the path is not, so byte-for-byte copies (backups) read back anywhere.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/crypto.h"

namespace rt {

enum class ProtectedErrorKind {
    None,
    NotGenuine,   // not a protected file, or it fails its integrity check (damaged, tampered, other password)
    OtherDevice,  // kept for callers' messages; never produced, files are not bound to a device
    Other         // missing file, or an input/output error
};

const char* protectedErrorKindName(ProtectedErrorKind kind);

struct ProtectedReadResult {
    bool success = false;
    std::vector<std::uint8_t> bytes;
    ProtectedErrorKind errorKind = ProtectedErrorKind::None;
    std::string errorText;
};

struct ProtectedWriteResult {
    bool success = false;
    ProtectedErrorKind errorKind = ProtectedErrorKind::None;
    std::string errorText;
};

// A file with its protection: encrypted (the usual) or plain (for older unprotected files).
class ProtectedFile {
public:
    enum class Mode { Encrypted, Plain };

    const std::filesystem::path& path() const { return path_; }
    Mode mode() const { return mode_; }
    bool exists() const;
    // Removes the file; false when nothing was removed or removal failed.
    bool remove() const;

    // Encrypted: decrypts and checks; Plain: the file's bytes as they are.
    ProtectedReadResult readAllBytes() const;
    // Encrypted: encrypts; Plain: writes the bytes as they are. Atomic either way.
    ProtectedWriteResult writeAllBytes(std::span<const std::uint8_t> bytes) const;
    ProtectedWriteResult writeAllText(std::string_view text) const { return writeAllBytes(Crypto::view(text)); }
    // The file's bytes for `bytes` as writeAllBytes would write them (for the save writer).
    std::vector<std::uint8_t> seal(std::span<const std::uint8_t> bytes) const;
    // The file's bytes without any decryption, whatever the mode (migration of older files).
    ProtectedReadResult readPlain() const;

private:
    friend class ProtectedFiles;
    ProtectedFile(std::filesystem::path path, Mode mode, const Crypto::Digest& key)
        : path_(std::move(path)), mode_(mode), key_(key) {}
    std::filesystem::path path_;
    Mode mode_;
    Crypto::Digest key_;
};

class ProtectedFiles {
public:
    // `password`: the protected-file password (any bytes). It is only used to derive the key.
    explicit ProtectedFiles(std::string_view password);
    // The password from the setting `settingName`, or `defaultPassword` when it is not set.
    static ProtectedFiles fromSetting(std::string_view settingName, std::string_view defaultPassword);

    // A protected file by name in the data folder (the name is checked: rt::PathError when it
    // would leave the folder).
    ProtectedFile inDataFolder(std::string_view name) const;
    // The same in another folder.
    ProtectedFile inFolder(const std::filesystem::path& folder, std::string_view name) const;
    // A protected file at a full path.
    ProtectedFile encryptedAt(std::filesystem::path path) const;
    // An unprotected file at a full path, read and written through the same interface.
    ProtectedFile plainAt(std::filesystem::path path) const;

    // Reads the path as a protected file.
    ProtectedReadResult read(const std::filesystem::path& path) const { return encryptedAt(path).readAllBytes(); }
    ProtectedWriteResult write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) const {
        return encryptedAt(path).writeAllBytes(bytes);
    }
    // The file's bytes without decryption.
    static ProtectedReadResult readPlain(const std::filesystem::path& path);

private:
    Crypto::Digest key_;
};

}  // namespace rt
