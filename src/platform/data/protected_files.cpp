/*
 * Reads and writes whole files, encrypted or plain, and reports read and write failures in a
 * result value. A ProtectedFiles derives one key from a password and gives each ProtectedFile it
 * makes a copy, so a file object does not depend on its maker. Reads start in rawRead, which turns
 * exceptions into results, and in Encrypted mode go on to the header and integrity checks. Writes
 * pass through seal and then replace the file atomically.
 */
#include "platform/data/protected_files.h"

#include <cstring>

#include "platform/data/files.h"
#include "platform/data/settings.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

// Part of the key derivation: with another string here the same password gives another key, and
// files already written no longer open.
constexpr std::string_view kPurpose = "rt.protected-file.aes-256-gcm.v1";
constexpr std::uint8_t kHeader[] = {'R', 'T', 'P', 'F', 1};
constexpr std::size_t kHeaderSize = sizeof kHeader;

ProtectedReadResult readFailure(ProtectedErrorKind kind, std::string text) {
    ProtectedReadResult r;
    r.errorKind = kind;
    r.errorText = std::move(text);
    return r;
}

// A missing file differs from other input/output errors only in its text; the kind is Other for
// both.
ProtectedReadResult rawRead(const fs::path& path) {
    try {
        ProtectedReadResult r;
        r.bytes = Files::readBytes(path);
        r.success = true;
        return r;
    } catch (const FileError& e) {
        return readFailure(ProtectedErrorKind::Other, e.notFound() ? "file not found: " + path.string() : e.what());
    } catch (const std::exception& e) {
        return readFailure(ProtectedErrorKind::Other, e.what());
    }
}

}  // namespace

const char* protectedErrorKindName(ProtectedErrorKind kind) {
    switch (kind) {
        case ProtectedErrorKind::None:
            return "None";
        case ProtectedErrorKind::NotGenuine:
            return "NotGenuine";
        case ProtectedErrorKind::OtherDevice:
            return "OtherDevice";
        case ProtectedErrorKind::Other:
            return "Other";
    }
    // Reached only for a value outside the four enumerators.
    return "Other";
}

// --- ProtectedFile ---

bool ProtectedFile::exists() const { return Files::exists(path_); }

// An exception also becomes false, so false does not tell whether the file is still there.
bool ProtectedFile::remove() const {
    try {
        return Files::remove(path_);
    } catch (const std::exception&) {
        return false;
    }
}

ProtectedReadResult ProtectedFile::readPlain() const { return rawRead(path_); }

ProtectedReadResult ProtectedFile::readAllBytes() const {
    ProtectedReadResult raw = rawRead(path_);
    if (!raw.success || mode_ == Mode::Plain) return raw;
    const std::vector<std::uint8_t>& b = raw.bytes;
    // The size test comes first because the comparison and b[4] below need five bytes. Only the
    // four letters are compared here, so a file with another version byte gets its own error
    // instead of NotGenuine.
    if (b.size() < kHeaderSize || std::memcmp(b.data(), kHeader, 4) != 0) {
        return readFailure(ProtectedErrorKind::NotGenuine, "not a protected file: " + path_.string());
    }
    if (b[4] != kHeader[4]) {
        return readFailure(ProtectedErrorKind::Other,
                           "unsupported protected file version " + std::to_string(b[4]) + ": " + path_.string());
    }
    // The header is passed as associated data and must be the same bytes seal used, or the check
    // fails.
    auto plain = Crypto::aeadOpen(key_, std::span(b).subspan(kHeaderSize), std::span(kHeader, kHeaderSize));
    if (!plain) {
        return readFailure(ProtectedErrorKind::NotGenuine, "integrity check failed: " + path_.string());
    }
    ProtectedReadResult r;
    r.success = true;
    r.bytes = std::move(*plain);
    return r;
}

ProtectedWriteResult ProtectedFile::writeAllBytes(std::span<const std::uint8_t> bytes) const {
    ProtectedWriteResult r;
    try {
        if (mode_ == Mode::Plain) {
            Files::atomicReplace(path_, bytes);
        } else {
            Files::atomicReplace(path_, seal(bytes));
        }
        r.success = true;
    } catch (const SimulatedCrash&) {
        // Passed on to the caller, so that a simulated crash is not reported as an ordinary failed
        // write.
        throw;
    } catch (const std::exception& e) {
        r.errorKind = ProtectedErrorKind::Other;
        r.errorText = e.what();
    }
    return r;
}

// Header first, then the output of aeadSeal: 100 bytes of content become 5 + 12 + 100 + 16 = 133
// bytes on disk. In Plain mode the bytes are returned unchanged.
std::vector<std::uint8_t> ProtectedFile::seal(std::span<const std::uint8_t> bytes) const {
    if (mode_ == Mode::Plain) return {bytes.begin(), bytes.end()};
    std::vector<std::uint8_t> out(kHeader, kHeader + kHeaderSize);
    std::vector<std::uint8_t> sealed = Crypto::aeadSeal(key_, bytes, std::span(kHeader, kHeaderSize));
    out.insert(out.end(), sealed.begin(), sealed.end());
    return out;
}

// --- ProtectedFiles ---

ProtectedFiles::ProtectedFiles(std::string_view password) : key_(Crypto::deriveKey(password, kPurpose)) {}

// The setting is read once, here; a later change does not reach the key of an existing object.
ProtectedFiles ProtectedFiles::fromSetting(std::string_view settingName, std::string_view defaultPassword) {
    return ProtectedFiles(Settings::get(settingName, defaultPassword));
}

ProtectedFile ProtectedFiles::inDataFolder(std::string_view name) const {
    return ProtectedFile(Files::inDataFolder(name), ProtectedFile::Mode::Encrypted, key_);
}

ProtectedFile ProtectedFiles::inFolder(const fs::path& folder, std::string_view name) const {
    return ProtectedFile(Files::resolve(folder, name), ProtectedFile::Mode::Encrypted, key_);
}

ProtectedFile ProtectedFiles::encryptedAt(fs::path path) const {
    return ProtectedFile(std::move(path), ProtectedFile::Mode::Encrypted, key_);
}

// The key is carried along but not used in Plain mode.
ProtectedFile ProtectedFiles::plainAt(fs::path path) const {
    return ProtectedFile(std::move(path), ProtectedFile::Mode::Plain, key_);
}

ProtectedReadResult ProtectedFiles::readPlain(const fs::path& path) { return rawRead(path); }

}  // namespace rt
