/*
 * Keeps one random 32-byte key per data folder, held on disk as a line of hex, and uses it to
 * prove local account names. loadOrCreate reads the key file or makes it by writing a temporary
 * file and then moving it into place, so the final name never shows a half-written key. use and
 * current hold a process-wide copy, separate from loading: loadOrCreate returns the key without
 * storing it there. A credential is the account name followed by an HMAC of that name under the
 * key, and verification recomputes the HMAC and gives back the bare account.
 */
#include "platform/cloud/local_account_key.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/core/log.h"
#include "platform/data/crypto.h"
#include "platform/data/files.h"

namespace rt::cloud {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "local-account/";
constexpr std::size_t kKeyBytes = 32;
constexpr mode_t kFileMode = 0600;

std::string& currentKey() {
    static std::string key;
    return key;
}

std::string errnoText() { return std::strerror(errno); }

// Reads the key file without following a link; `state` tells what was found.
enum class Found { Key, Missing, NotAKey, Unreadable };

Found readKey(const fs::path& path, std::string& key) {
    // O_NONBLOCK keeps the open from hanging when the path is a FIFO; the regular-file check below
    // then turns it away. With O_NOFOLLOW a link in the last path component fails with ELOOP,
    // which counts as NotAKey.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? Found::Missing : (errno == ELOOP ? Found::NotAKey : Found::Unreadable);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return Found::NotAKey;
    }
    // A valid file has 64 digits and perhaps a newline, 65 bytes at most. Reading stops at 130, so
    // a file of any size costs little: one of 200 bytes yields 130 characters and fails isKey.
    std::array<char, 130> buffer{};
    std::size_t length = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data() + length, buffer.size() - length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return Found::Unreadable;
        }
        if (n == 0) break;
        length += static_cast<std::size_t>(n);
        if (length == buffer.size()) break;
    }
    std::string text(buffer.data(), length);
    // One newline is dropped, no more: a file ending in "\r\n" keeps the "\r", is 65 characters
    // long and is not a key.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (!LocalAccountKey::isKey(text)) {
        ::close(fd);
        return Found::NotAKey;
    }
    if ((st.st_mode & 0777) != kFileMode) {
        if (::fchmod(fd, kFileMode) == 0) {
            Log::warning("[Cloud] the desktop account key was readable by others; it is the user's alone again");
        } else {
            Log::warning("[Cloud] the desktop account key's mode could not be narrowed: " + errnoText());
        }
    }
    ::close(fd);
    // The caller's string is changed on success alone; every other result leaves it as it was.
    key = std::move(text);
    return Found::Key;
}

// Writes `key` to a new temporary file of mode 0600 beside `path`, flushed; its name.
std::optional<fs::path> writeTemporary(const fs::path& path, const std::string& key) {
    // The temporary file shares the key's folder because link and rename cannot cross file
    // systems. A leftover of the same name is removed first, since O_EXCL would refuse it.
    const fs::path temp = path.parent_path() / ("." + path.filename().string() + ".tmp");
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        Log::error("[Cloud] the desktop account key cannot be written: " + errnoText());
        return std::nullopt;
    }
    const std::string text = key + "\n";
    // The mode given to open is cut down by the umask, so it is set again here to be exactly 0600.
    bool ok = ::fchmod(fd, kFileMode) == 0;
    std::size_t written = 0;
    while (ok && written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    // The content must reach the device before the file gets its final name; otherwise a crash
    // could leave that name on an empty or partial file.
    ok = ok && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        Log::error("[Cloud] the desktop account key cannot be written: " + errnoText());
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

void flushFolder(const fs::path& folder) {
    try {
        Files::flushFolder(folder);
    } catch (const std::exception&) {
        // The key is in place; a crash before the folder reaches the device makes a new one at
        // the next start, which opens the same account.
    }
}

}  // namespace

bool LocalAccountKey::isKey(std::string_view text) {
    // 2 * 32 = 64 characters. Upper-case digits are refused, so a key has a single spelling.
    return text.size() == 2 * kKeyBytes &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string LocalAccountKey::generate() {
    std::array<std::uint8_t, kKeyBytes> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // getrandom may be interrupted or give fewer bytes than asked, so the loop goes on from
        // what is filled.
        const ssize_t n = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error("the system's random source failed: " + errnoText());
        filled += static_cast<std::size_t>(n);
    }
    return Crypto::toHex(Crypto::ByteView(bytes.data(), bytes.size()));
}

std::optional<std::string> LocalAccountKey::loadOrCreate(const fs::path& dataFolder) {
    const fs::path path = dataFolder / std::string(kFileName);
    std::string key;
    // The second pass serves the case where another start creates the file between the read and
    // the link: link fails with EEXIST, and the next read picks up that key.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Found found = readKey(path, key);
        if (found == Found::Key) return key;
        if (found == Found::Unreadable) {
            Log::error("[Cloud] the desktop account key cannot be read: " + errnoText());
            return std::nullopt;
        }
        try {
            key = generate();
        } catch (const std::exception& e) {
            Log::error(std::string("[Cloud] no desktop account key: ") + e.what());
            return std::nullopt;
        }
        const std::optional<fs::path> temp = writeTemporary(path, key);
        if (!temp) return std::nullopt;
        if (found == Found::Missing) {
            // A link never replaces a key another start made meanwhile: that one is read instead.
            const bool linked = ::link(temp->c_str(), path.c_str()) == 0;
            // Saved because unlink may overwrite errno, which the EEXIST test and the log message
            // need.
            const int error = errno;
            ::unlink(temp->c_str());
            if (!linked && error == EEXIST) continue;
            if (!linked) {
                errno = error;
                Log::error("[Cloud] the desktop account key cannot be kept: " + errnoText());
                return std::nullopt;
            }
            Log::info("[Cloud] made the desktop account key of this data folder");
        } else {
            // Here the name is already taken, so link would fail; rename replaces the entry in one
            // step. If it is a symbolic link, the link itself is replaced and its target stays
            // untouched.
            if (::rename(temp->c_str(), path.c_str()) != 0) {
                Log::error("[Cloud] the desktop account key's file is damaged and cannot be replaced: " + errnoText());
                ::unlink(temp->c_str());
                return std::nullopt;
            }
            Log::warning("[Cloud] the desktop account key's file was damaged; made a new key (the account stays the same)");
        }
        flushFolder(dataFolder);
        return key;
    }
    // Reached when both passes ended in EEXIST, as when the file appears and vanishes again
    // between the steps.
    Log::error("[Cloud] the desktop account key cannot be read");
    return std::nullopt;
}

// Until this is called current() is an empty string, which isKey refuses, so credentials built
// with it carry no proof.
void LocalAccountKey::use(std::string key) { currentKey() = std::move(key); }
const std::string& LocalAccountKey::current() { return currentKey(); }

namespace {
std::string proofOf(std::string_view account, std::string_view key) {
    const std::optional<Crypto::Bytes> bytes = Crypto::fromHex(key);
    if (!bytes) return {};
    return Crypto::toHex(Crypto::hmacSha256(Crypto::ByteView(bytes->data(), bytes->size()), Crypto::view(account)));
}
}  // namespace

// For provider "p" and name "n" the result is "local-account/p/n#" and 64 hex digits. Without a
// valid key it is just "local-account/p/n", which VerifyLocalAccountCredential rejects for lack of
// a mark.
std::string LocalAccountCredential(std::string_view provider, std::string_view name, std::string_view key) {
    std::string account = std::string(kPrefix) + std::string(provider) + "/" + std::string(name);
    if (!LocalAccountKey::isKey(key)) return account;
    return account + "#" + proofOf(account, key);
}

// Looks at the prefix and does not check the proof. A token shorter than the prefix gives false,
// as substr stops at its end.
bool IsLocalAccountCredential(std::string_view token) { return token.substr(0, kPrefix.size()) == kPrefix; }

std::optional<std::string> VerifyLocalAccountCredential(std::string_view provider, std::string_view token,
                                                         std::string_view key) {
    if (!LocalAccountKey::isKey(key)) return std::nullopt;
    const std::string start = std::string(kPrefix) + std::string(provider) + "/";
    if (token.substr(0, start.size()) != start) return std::nullopt;
    // The last '#' is the separator, since a proof of hex digits cannot contain one while a name
    // may: "local-account/p/a#b#" and a proof gives the account "local-account/p/a#b". A mark
    // inside the start belongs to the provider and does not count.
    const std::size_t mark = token.rfind('#');
    if (mark == std::string_view::npos || mark < start.size()) return std::nullopt;
    const std::string_view account = token.substr(0, mark);
    const std::string_view proof = token.substr(mark + 1);
    if (!LocalAccountKey::isKey(proof)) return std::nullopt;  // a proof has a key's form: 64 hex digits
    if (!Crypto::constantTimeEquals(proof, proofOf(account, key))) return std::nullopt;
    // The account comes back without its proof, so it does not depend on the key: after a new key
    // is made, the same provider and name still give the same account.
    return std::string(account);
}

}  // namespace rt::cloud
